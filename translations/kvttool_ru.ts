<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>ConfigFile</name>
    <message>
        <source>Error opening file!</source>
        <translation>Ошибка открытия файла!</translation>
    </message>
    <message>
        <source>Conversion error!</source>
        <translation>Ошибка преобразования!</translation>
    </message>
</context>
<context>
    <name>MessageBoxNotifier</name>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>StartupOptions</name>
    <message>
        <source>Invalid number of demo cradles: %1 (1 to %2)</source>
        <translation>Недопустимое число демонстрационных подставок: %1 (от 1 до %2)</translation>
    </message>
    <message>
        <source>Unknown argument: %1</source>
        <translation>Неизвестный аргумент: %1</translation>
    </message>
    <message>
        <source>Usage: kvttool [--demo[=N]]
  --demo[=N]  work with N simulated cradles (default %1, at most %2)
</source>
        <translation>Использование: kvttool [--demo[=N]]
  --demo[=N]  работа с N имитируемыми подставками (по умолчанию %1, не более %2)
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
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Окно</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Открыть</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;Английский</translation>
    </message>
    <message>
        <source>&amp;Polish</source>
        <translation>&amp;Польский</translation>
    </message>
    <message>
        <source>&amp;Russian</source>
        <translation>&amp;Русский</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Каскадом</translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation>Расположить &amp;горизонтально</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>&amp;Свернуть все</translation>
    </message>
    <message>
        <source>&amp;Arrange</source>
        <translation>&amp;Упорядочить</translation>
    </message>
    <message>
        <source>Unable to create folder %1</source>
        <translation>Не удалось создать папку %1</translation>
    </message>
    <message>
        <source>Unable to create registry key </source>
        <translation>Не удалось создать ключ реестра </translation>
    </message>
    <message>
        <source>Unable to start the program again. The language changes at the next start.</source>
        <translation>Не удалось перезапустить программу. Язык сменится при следующем запуске.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>KVT datalog|*.kvt|All files|*.*</source>
        <translation>Журнал KVT|*.kvt|Все файлы|*.*</translation>
    </message>
</context>
</TS>
