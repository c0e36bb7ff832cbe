<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en">
<context>
    <name>ConfigFile</name>
    <message>
        <source>Error opening file!</source>
        <translation>Błąd otwarcia pliku!</translation>
    </message>
    <message>
        <source>Conversion error!</source>
        <translation>Błąd konwersji!</translation>
    </message>
</context>
<context>
    <name>MessageBoxNotifier</name>
    <message>
        <source>Information</source>
        <translation>Informacja</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Potwierdzenie</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
</context>
<context>
    <name>StartupOptions</name>
    <message>
        <source>Invalid number of demo cradles: %1 (1 to %2)</source>
        <translation>Nieprawidłowa liczba demonstracyjnych stacji dokujących: %1 (od 1 do %2)</translation>
    </message>
    <message>
        <source>Unknown argument: %1</source>
        <translation>Nieznany argument: %1</translation>
    </message>
    <message>
        <source>Usage: kvttool [--demo[=N]]
  --demo[=N]  work with N simulated cradles (default %1, at most %2)
</source>
        <translation>Użycie: kvttool [--demo[=N]]
  --demo[=N]  praca z N symulowanymi stacjami dokującymi (domyślnie %1, najwyżej %2)
</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>KvtTool 3.16.1</source>
        <translation>KvtTool 3.16.1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Język</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Okno</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Zakończ</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Otwórz</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;Angielski</translation>
    </message>
    <message>
        <source>&amp;Polish</source>
        <translation>&amp;Polski</translation>
    </message>
    <message>
        <source>&amp;Russian</source>
        <translation>&amp;Rosyjski</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Kaskadowo</translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation>Sąsiadująco &amp;poziomo</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>&amp;Minimalizuj wszystkie</translation>
    </message>
    <message>
        <source>&amp;Arrange</source>
        <translation>&amp;Uporządkuj</translation>
    </message>
    <message>
        <source>Unable to create folder %1</source>
        <translation>Nie można utworzyć folderu %1</translation>
    </message>
    <message>
        <source>Unable to create registry key </source>
        <translation>Nie można utworzyć klucza rejestru </translation>
    </message>
    <message>
        <source>Unable to start the program again. The language changes at the next start.</source>
        <translation>Nie można ponownie uruchomić programu. Język zmieni się przy następnym uruchomieniu.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>KVT datalog|*.kvt|All files|*.*</source>
        <translation>Dziennik KVT|*.kvt|Wszystkie pliki|*.*</translation>
    </message>
</context>
</TS>
