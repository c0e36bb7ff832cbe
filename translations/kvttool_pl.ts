<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en">
<context>
    <name>BatteryRecord</name>
    <message>
        <source>Charge Termination Flag. Set to 1 when ( VOLT &gt; VCHG ) AND ( 0 &lt; IAVG &lt; IMIN ) continuously for a period between two IAVG register updates ( 28s to 56s ). Cleared to 0 when RARC &lt; 90%</source>
        <translation>Flaga zakończenia ładowania. Ustawiana na 1, gdy ( VOLT &gt; VCHG ) AND ( 0 &lt; IAVG &lt; IMIN ) nieprzerwanie przez okres między dwiema aktualizacjami rejestru IAVG ( od 28 s do 56 s ). Zerowana, gdy RARC &lt; 90%</translation>
    </message>
    <message>
        <source>Active Empty Flag. Set to 1 when VOLT &lt; VAE. Cleared to 0 when RARC &gt; 5%</source>
        <translation>Flaga rozładowania pod obciążeniem. Ustawiana na 1, gdy VOLT &lt; VAE. Zerowana, gdy RARC &gt; 5%</translation>
    </message>
    <message>
        <source>Standby Empty Flag. Set to 1 when RSRC &lt; 10%. Cleared to 0 when RSRC &gt; 15%</source>
        <translation>Flaga rozładowania w stanie czuwania. Ustawiana na 1, gdy RSRC &lt; 10%. Zerowana, gdy RSRC &gt; 15%</translation>
    </message>
    <message>
        <source>Learn Flag – When set to 1, a charge cycle can be used to learn battery capacity.</source>
        <translation>Flaga uczenia – gdy ustawiona na 1, cykl ładowania może posłużyć do wyznaczenia pojemności akumulatora.</translation>
    </message>
    <message>
        <source>Under-Voltage Flag</source>
        <translation>Flaga zbyt niskiego napięcia</translation>
    </message>
    <message>
        <source>Power-On Reset Flag</source>
        <translation>Flaga resetu po włączeniu zasilania</translation>
    </message>
    <message>
        <source>Batt Empty</source>
        <translation>Akum. rozładowany</translation>
    </message>
    <message>
        <source>Batt Low</source>
        <translation>Akum. słaby</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Rozładowanie</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Ładowanie</translation>
    </message>
    <message>
        <source>Charge done</source>
        <translation>Ładowanie zakończone</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Nieokreślony</translation>
    </message>
</context>
<context>
    <name>CertificateBatch</name>
    <message>
        <source>№ %1: %2</source>
        <translation>Nr %1: %2</translation>
    </message>
    <message>
        <source>not written</source>
        <translation>nie zapisano</translation>
    </message>
    <message>
        <source>Certificates written: %1</source>
        <translation>Zapisane świadectwa: %1</translation>
    </message>
    <message>
        <source>not written: %1</source>
        <translation>nie zapisano: %1</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Set system flags:</source>
        <translation>Ustawienie flag systemowych:</translation>
    </message>
    <message>
        <source>Set num:</source>
        <translation>Ustawienie numeru:</translation>
    </message>
    <message>
        <source>Set gas settings:</source>
        <translation>Ustawienie parametrów gazów:</translation>
    </message>
    <message>
        <source>Set coefficients CO:</source>
        <translation>Ustawienie współczynników CO:</translation>
    </message>
    <message>
        <source>Set coefficients O2:</source>
        <translation>Ustawienie współczynników O2:</translation>
    </message>
    <message>
        <source>Set time:</source>
        <translation>Ustawienie czasu:</translation>
    </message>
    <message>
        <source>Datalog erase:</source>
        <translation>Wymazanie dziennika:</translation>
    </message>
    <message>
        <source>Set coefficients CHEM2:</source>
        <translation>Ustawienie współczynników CHEM2:</translation>
    </message>
    <message>
        <source>Set manuf. date:</source>
        <translation>Ustawienie daty prod.:</translation>
    </message>
    <message>
        <source>Set language:</source>
        <translation>Ustawienie języka:</translation>
    </message>
    <message>
        <source>Set period:</source>
        <translation>Ustawienie interwału:</translation>
    </message>
    <message>
        <source>Set coefficients H2S:</source>
        <translation>Ustawienie współczynników H2S:</translation>
    </message>
    <message>
        <source>Set coefficients CHEM3:</source>
        <translation>Ustawienie współczynników CHEM3:</translation>
    </message>
    <message>
        <source>Reboot:</source>
        <translation>Restart:</translation>
    </message>
    <message>
        <source>Set coefficients CHEM4:</source>
        <translation>Ustawienie współczynników CHEM4:</translation>
    </message>
    <message>
        <source>Set concentration:</source>
        <translation>Ustawienie stężenia:</translation>
    </message>
    <message>
        <source>Set multiplier:</source>
        <translation>Ustawienie mnożnika:</translation>
    </message>
    <message>
        <source>Set power settings:</source>
        <translation>Ustawienie parametrów zasilania:</translation>
    </message>
    <message>
        <source>Set coefficients CH4:</source>
        <translation>Ustawienie współczynników CH4:</translation>
    </message>
    <message>
        <source>Set coefficients C3H8:</source>
        <translation>Ustawienie współczynników C3H8:</translation>
    </message>
    <message>
        <source>Set coefficients SCALE:</source>
        <translation>Ustawienie współczynników SCALE:</translation>
    </message>
    <message>
        <source> OK.</source>
        <translation> OK.</translation>
    </message>
    <message>
        <source> Error!</source>
        <translation> Błąd!</translation>
    </message>
    <message>
        <source>Charge fail</source>
        <translation>Błąd ładowania</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Ładowanie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ERROR: Unknown command!</source>
        <translation>BŁĄD: nieznane polecenie!</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Błąd!</translation>
    </message>
</context>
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
    <name>CradleTable</name>
    <message>
        <source>Cannot open the cradle</source>
        <translation>Nie można otworzyć stacji dokującej</translation>
    </message>
    <message>
        <source>The cradle could not be opened.</source>
        <translation>Nie udało się otworzyć stacji dokującej.</translation>
    </message>
    <message>
        <source>№</source>
        <translation>Nr</translation>
    </message>
    <message>
        <source>Device number</source>
        <translation>Numer urządzenia</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stan</translation>
    </message>
</context>
<context>
    <name>CrossFile</name>
    <message>
        <source>The file is not a readable cross file: %1 (line %2, column %3).</source>
        <translation>Plik nie jest czytelnym plikiem czułości krzyżowej: %1 (wiersz %2, kolumna %3).</translation>
    </message>
    <message>
        <source>The file is not a readable cross file: it holds no XML element.</source>
        <translation>Plik nie jest czytelnym plikiem czułości krzyżowej: nie zawiera żadnego elementu XML.</translation>
    </message>
    <message>
        <source>The cell %1 of %2 holds a character that cannot be saved.</source>
        <translation>Komórka %1 w %2 zawiera znak, którego nie można zapisać.</translation>
    </message>
    <message>
        <source>Error opening file!</source>
        <translation>Błąd otwarcia pliku!</translation>
    </message>
    <message>
        <source>The cross file has no section %1.</source>
        <translation>Plik czułości krzyżowej nie ma sekcji %1.</translation>
    </message>
    <message>
        <source>The section %1 of the cross file has no element %2.</source>
        <translation>Sekcja %1 pliku czułości krzyżowej nie zawiera elementu %2.</translation>
    </message>
</context>
<context>
    <name>CrossSettingsLogic</name>
    <message>
        <source>Conversion error!</source>
        <translation>Błąd konwersji!</translation>
    </message>
</context>
<context>
    <name>DatalogLoader</name>
    <message>
        <source>Error opening file!</source>
        <translation>Błąd otwarcia pliku!</translation>
    </message>
    <message>
        <source>The file is too large!</source>
        <translation>Plik jest za duży!</translation>
    </message>
</context>
<context>
    <name>DemoCradles</name>
    <message>
        <source>Cannot create a folder for the demo cradles.</source>
        <translation>Nie można utworzyć folderu dla demonstracyjnych stacji dokujących.</translation>
    </message>
</context>
<context>
    <name>DeviceSession</name>
    <message>
        <source>№: </source>
        <translation>Nr: </translation>
    </message>
    <message>
        <source>Current version of Ardivon Tool support only devices with firmware version from 3.02!</source>
        <translation>Ta wersja Ardivon Tool obsługuje tylko urządzenia z oprogramowaniem w wersji 3.02 lub nowszej!</translation>
    </message>
</context>
<context>
    <name>FrontEnd</name>
    <message>
        <source>0.5 V</source>
        <translation>0.5 V</translation>
    </message>
    <message>
        <source>1.25 V</source>
        <translation>1.25 V</translation>
    </message>
    <message>
        <source>1.675 V</source>
        <translation>1.675 V</translation>
    </message>
    <message>
        <source>0 V</source>
        <translation>0 V</translation>
    </message>
    <message>
        <source>2.75k</source>
        <translation>2.75k</translation>
    </message>
    <message>
        <source>3.5k</source>
        <translation>3.5k</translation>
    </message>
    <message>
        <source>7k</source>
        <translation>7k</translation>
    </message>
    <message>
        <source>14k</source>
        <translation>14k</translation>
    </message>
    <message>
        <source>35k</source>
        <translation>35k</translation>
    </message>
    <message>
        <source>120k</source>
        <translation>120k</translation>
    </message>
    <message>
        <source>350k</source>
        <translation>350k</translation>
    </message>
    <message>
        <source>External</source>
        <translation>Zewnętrzny</translation>
    </message>
</context>
<context>
    <name>Gas</name>
    <message>
        <source> (PID)</source>
        <translation> (PID)</translation>
    </message>
    <message>
        <source>Vol%</source>
        <translation>% obj.</translation>
    </message>
    <message>
        <source>LEL</source>
        <translation>DGW</translation>
    </message>
    <message>
        <source>ppm</source>
        <translation>ppm</translation>
    </message>
    <message>
        <source>mg/m3</source>
        <translation>mg/m3</translation>
    </message>
    <message>
        <source>C2H5OH (TLV)</source>
        <translation>C2H5OH (NDS)</translation>
    </message>
    <message>
        <source>CH3OH (TLV)</source>
        <translation>CH3OH (NDS)</translation>
    </message>
    <message>
        <source>C2H4 (TLV)</source>
        <translation>C2H4 (NDS)</translation>
    </message>
    <message>
        <source>CH4 (100%Vol)</source>
        <translation>CH4 (100% obj.)</translation>
    </message>
</context>
<context>
    <name>GasSettingsLogic</name>
    <message>
        <source>#1: CO</source>
        <translation>#1: CO</translation>
    </message>
    <message>
        <source>#2: O2   &amp;&amp; Chem2</source>
        <translation>#2: O2   &amp;&amp; Chem2</translation>
    </message>
    <message>
        <source>#3: CO2 &amp;&amp; Chem3</source>
        <translation>#3: CO2 &amp;&amp; Chem3</translation>
    </message>
    <message>
        <source>#4: CH4 &amp;&amp; Chem4</source>
        <translation>#4: CH4 &amp;&amp; Chem4</translation>
    </message>
    <message>
        <source>#5: H2S</source>
        <translation>#5: H2S</translation>
    </message>
    <message>
        <source>%1: the value does not fit the detector&apos;s settings; allowed are %2 to %3.</source>
        <translation>%1: wartość nie pasuje do ustawień detektora; dozwolony zakres od %2 do %3.</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Włączony</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Wyłączony</translation>
    </message>
    <message>
        <source>&lt;= 500</source>
        <translation>&lt;= 500</translation>
    </message>
    <message>
        <source>&gt; 500</source>
        <translation>&gt; 500</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Ujemna</translation>
    </message>
    <message>
        <source>Bias:</source>
        <translation>Polaryzacja:</translation>
    </message>
    <message>
        <source>CO-H2S Sensor Installed</source>
        <translation>Zainstalowany czujnik CO-H2S</translation>
    </message>
    <message>
        <source>Sensor Auto Zero</source>
        <translation>Automatyczne zerowanie czujników</translation>
    </message>
    <message>
        <source>Startup Delay:</source>
        <translation>Opóźnienie startu:</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>Jednostka</translation>
    </message>
    <message>
        <source>Alarm1</source>
        <translation>Alarm 1</translation>
    </message>
    <message>
        <source>Alarm2</source>
        <translation>Alarm 2</translation>
    </message>
    <message>
        <source>Zero Level</source>
        <translation>Poziom zera</translation>
    </message>
    <message>
        <source>Analog channels amp</source>
        <translation>Wzmocnienie kanałów analogowych</translation>
    </message>
    <message>
        <source>Zero Level Filter,ppm</source>
        <translation>Filtr poziomu zera, ppm</translation>
    </message>
    <message>
        <source>Max Threshold, ppm</source>
        <translation>Próg maks., ppm</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ustaw</translation>
    </message>
    <message>
        <source>#4: CH4 &amp;&amp; PID</source>
        <translation>#4: CH4 &amp;&amp; PID</translation>
    </message>
    <message>
        <source>Alarm2 threshold cannot be below Alarm1</source>
        <translation>Próg Alarm 2 nie może być niższy niż Alarm 1</translation>
    </message>
    <message>
        <source>Startup Delay</source>
        <translation>Opóźnienie startu</translation>
    </message>
    <message>
        <source>%1: no gas type is selected.</source>
        <translation>%1: nie wybrano rodzaju gazu.</translation>
    </message>
    <message>
        <source>Zero Level Filter</source>
        <translation>Filtr poziomu zera</translation>
    </message>
    <message>
        <source>Max Threshold</source>
        <translation>Próg maks.</translation>
    </message>
</context>
<context>
    <name>HistoryRecorder</name>
    <message>
        <source>History not recorded: %1</source>
        <translation>Nie zapisano historii: %1</translation>
    </message>
</context>
<context>
    <name>HistorySettingsDialog</name>
    <message>
        <source>History settings</source>
        <translation>Ustawienia historii</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Firma:</translation>
    </message>
    <message>
        <source>Station:</source>
        <translation>Stanowisko:</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <source>Span tolerance, ± % of the reference:</source>
        <translation>Tolerancja czułości, ± % wartości wzorcowej:</translation>
    </message>
    <message>
        <source>Zero tolerance, ± display steps:</source>
        <translation>Tolerancja zera, ± działki wskazania:</translation>
    </message>
    <message>
        <source>Calibration due after, days:</source>
        <translation>Interwał kalibracji, dni:</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>The history database %1 is a folder.</source>
        <translation>Baza danych historii %1 jest folderem.</translation>
    </message>
    <message>
        <source>The folder %1 for the history database cannot be created.</source>
        <translation>Nie można utworzyć folderu %1 dla bazy danych historii.</translation>
    </message>
    <message>
        <source>The database driver %1 is not installed.</source>
        <translation>Sterownik bazy danych %1 nie jest zainstalowany.</translation>
    </message>
    <message>
        <source>The history database %1 cannot be opened.</source>
        <translation>Nie można otworzyć bazy danych historii %1.</translation>
    </message>
    <message>
        <source>The schema version of the history database %1 cannot be read.</source>
        <translation>Nie można odczytać wersji schematu bazy danych historii %1.</translation>
    </message>
    <message>
        <source>The history database %1 has schema version %2, but this program knows only versions up to %3. Use a newer program.</source>
        <translation>Baza danych historii %1 ma schemat w wersji %2, a ten program zna tylko wersje do %3. Użyj nowszej wersji programu.</translation>
    </message>
    <message>
        <source>The history database %1 cannot be brought up to date.</source>
        <translation>Nie można zaktualizować bazy danych historii %1.</translation>
    </message>
    <message>
        <source>The event cannot be written to the history database %1.</source>
        <translation>Nie można zapisać zdarzenia w bazie danych historii %1.</translation>
    </message>
    <message>
        <source>The history cannot be read from %1.</source>
        <translation>Nie można odczytać historii z %1.</translation>
    </message>
    <message>
        <source>The history database is not open.</source>
        <translation>Baza danych historii nie jest otwarta.</translation>
    </message>
    <message>
        <source>The history database %1 is not up to date.</source>
        <translation>Baza danych historii %1 nie jest aktualna.</translation>
    </message>
</context>
<context>
    <name>HistoryUrl</name>
    <message>
        <source>The port in the database address is not a number from 1 to 65535.</source>
        <translation>Port w adresie bazy danych nie jest liczbą od 1 do 65535.</translation>
    </message>
    <message>
        <source>The database address has an invalid value for %1.</source>
        <translation>Adres bazy danych zawiera nieprawidłową wartość parametru %1.</translation>
    </message>
    <message>
        <source>The database address has an unknown parameter: %1.</source>
        <translation>Adres bazy danych zawiera nieznany parametr: %1.</translation>
    </message>
    <message>
        <source>The database address names no database.</source>
        <translation>Adres bazy danych nie wskazuje żadnej bazy.</translation>
    </message>
    <message>
        <source>Unknown kind of database: %1</source>
        <translation>Nieznany rodzaj bazy danych: %1</translation>
    </message>
    <message>
        <source>The database address names no file.</source>
        <translation>Adres bazy danych nie wskazuje żadnego pliku.</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>History</source>
        <translation>Historia</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Numer:</translation>
    </message>
    <message>
        <source>any</source>
        <translation>dowolny</translation>
    </message>
    <message>
        <source>Seen</source>
        <translation>Wykryty</translation>
    </message>
    <message>
        <source>since</source>
        <translation>od</translation>
    </message>
    <message>
        <source>until</source>
        <translation>do</translation>
    </message>
    <message>
        <source>Detectors</source>
        <translation>Detektory</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Zdarzenia</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Odśwież</translation>
    </message>
    <message>
        <source>Read the history again</source>
        <translation>Odczytaj historię ponownie</translation>
    </message>
    <message>
        <source>&amp;Export CSV…</source>
        <translation>&amp;Eksport CSV…</translation>
    </message>
    <message>
        <source>Save the rows of the table last used as a CSV file</source>
        <translation>Zapisz wiersze ostatnio używanej tabeli jako plik CSV</translation>
    </message>
    <message>
        <source>&amp;Certificate…</source>
        <translation>Ś&amp;wiadectwo…</translation>
    </message>
    <message>
        <source>Write the calibration certificate of the selected calibration</source>
        <translation>Zapisz świadectwo kalibracji dla wybranej kalibracji</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>&amp;Ustawienia…</translation>
    </message>
    <message>
        <source>Company, station, operator and certificate tolerances</source>
        <translation>Firma, stanowisko, operator i tolerancje świadectwa</translation>
    </message>
    <message>
        <source>No history database is set.</source>
        <translation>Nie ustawiono bazy danych historii.</translation>
    </message>
    <message>
        <source>The history database cannot be opened.</source>
        <translation>Nie można otworzyć bazy danych historii.</translation>
    </message>
    <message>
        <source>Events of detector № %1</source>
        <translation>Zdarzenia detektora nr %1</translation>
    </message>
    <message>
        <source>The history could not be read: %1</source>
        <translation>Nie udało się odczytać historii: %1</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Eksport CSV</translation>
    </message>
    <message>
        <source>CSV-Table|*.csv</source>
        <translation>Tabela CSV|*.csv</translation>
    </message>
    <message>
        <source>Error writing file!</source>
        <translation>Błąd zapisu pliku!</translation>
    </message>
    <message>
        <source>Rows exported: %1 (%2)</source>
        <translation>Wyeksportowane wiersze: %1 (%2)</translation>
    </message>
    <message>
        <source>The history holds no results of this calibration.</source>
        <translation>Historia nie zawiera wyników tej kalibracji.</translation>
    </message>
    <message>
        <source>The certificate was not written.</source>
        <translation>Świadectwo nie zostało zapisane.</translation>
    </message>
    <message>
        <source>The certificate could not be written.</source>
        <translation>Nie udało się zapisać świadectwa.</translation>
    </message>
    <message>
        <source>Certificate written: %1</source>
        <translation>Zapisano świadectwo: %1</translation>
    </message>
    <message>
        <source>The certificate was written to
%1

Open it?</source>
        <translation>Świadectwo zapisano w
%1

Otworzyć je?</translation>
    </message>
    <message>
        <source>The datalog file of this download is not there any more:</source>
        <translation>Plik dziennika z tego pobrania już nie istnieje:</translation>
    </message>
</context>
<context>
    <name>LogColumns</name>
    <message>
        <source>№</source>
        <translation>Nr</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Zdarzenia</translation>
    </message>
    <message>
        <source>Temp C</source>
        <translation>Temp. °C</translation>
    </message>
    <message>
        <source>Press kPa</source>
        <translation>Ciśn. kPa</translation>
    </message>
    <message>
        <source>CH4 %vol</source>
        <translation>CH4 % obj.</translation>
    </message>
    <message>
        <source>CO2 %vol</source>
        <translation>CO2 % obj.</translation>
    </message>
    <message>
        <source>CO ppm</source>
        <translation>CO ppm</translation>
    </message>
    <message>
        <source>O2 %vol</source>
        <translation>O2 % obj.</translation>
    </message>
    <message>
        <source>H2S ppm</source>
        <translation>H2S ppm</translation>
    </message>
    <message>
        <source>State CH4</source>
        <translation>Stan CH4</translation>
    </message>
    <message>
        <source>State CO2</source>
        <translation>Stan CO2</translation>
    </message>
    <message>
        <source>Work time</source>
        <translation>Czas pracy</translation>
    </message>
    <message>
        <source>V</source>
        <translation>U, V</translation>
    </message>
    <message>
        <source>Cap</source>
        <translation>Pojemn.</translation>
    </message>
    <message>
        <source>V.CHEM4</source>
        <translation>U.CHEM4</translation>
    </message>
    <message>
        <source>V.CHEM3</source>
        <translation>U.CHEM3</translation>
    </message>
    <message>
        <source>V.CO</source>
        <translation>U.CO</translation>
    </message>
    <message>
        <source>V.O2</source>
        <translation>U.O2</translation>
    </message>
    <message>
        <source>V.H2S</source>
        <translation>U.H2S</translation>
    </message>
    <message>
        <source>Volt</source>
        <translation>U.</translation>
    </message>
    <message>
        <source>VoltH2S</source>
        <translation>U.H2S</translation>
    </message>
</context>
<context>
    <name>LogDateFilterPopup</name>
    <message>
        <source>(All)</source>
        <translation>(Wszystkie)</translation>
    </message>
</context>
<context>
    <name>LogEventGroups</name>
    <message>
        <source>Measurement</source>
        <translation>Pomiar</translation>
    </message>
    <message>
        <source>Battery empty</source>
        <translation>Rozładowany akumulator</translation>
    </message>
    <message>
        <source>Change from PC</source>
        <translation>Zmiana z PC</translation>
    </message>
    <message>
        <source>Flashlight</source>
        <translation>Latarka</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Ustawienie czasu</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Ładowanie</translation>
    </message>
    <message>
        <source>Power ON/OFF</source>
        <translation>Włączenie/wyłączenie</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Odblokowanie</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Błędne hasło</translation>
    </message>
    <message>
        <source>Changing password</source>
        <translation>Zmiana hasła</translation>
    </message>
    <message>
        <source>Setting menu</source>
        <translation>Menu ustawień</translation>
    </message>
    <message>
        <source>Connecting to PC</source>
        <translation>Połączenie z PC</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibracja</translation>
    </message>
    <message>
        <source>Changing range</source>
        <translation>Zmiana zakresu</translation>
    </message>
    <message>
        <source>Changing alarms</source>
        <translation>Zmiana progów</translation>
    </message>
    <message>
        <source>Pump</source>
        <translation>Pompa</translation>
    </message>
    <message>
        <source>Log erased</source>
        <translation>Dziennik wymazany</translation>
    </message>
</context>
<context>
    <name>LogMarks</name>
    <message>
        <source>Mark: </source>
        <translation>Znaczniki: </translation>
    </message>
</context>
<context>
    <name>LogRecordDecoder</name>
    <message>
        <source>Measurement</source>
        <translation>Pomiar</translation>
    </message>
    <message>
        <source>Battery empty</source>
        <translation>Rozładowany akumulator</translation>
    </message>
    <message>
        <source>Change settings</source>
        <translation>Zmiana ustawień</translation>
    </message>
    <message>
        <source>Flashlight ON</source>
        <translation>Latarka wł.</translation>
    </message>
    <message>
        <source>Flashlight OFF</source>
        <translation>Latarka wył.</translation>
    </message>
    <message>
        <source>Setting the time</source>
        <translation>Ustawienie czasu</translation>
    </message>
    <message>
        <source>Charge start</source>
        <translation>Początek ładowania</translation>
    </message>
    <message>
        <source>Charge done</source>
        <translation>Ładowanie zakończone</translation>
    </message>
    <message>
        <source>Charge break</source>
        <translation>Ładowanie przerwane</translation>
    </message>
    <message>
        <source>Switching on</source>
        <translation>Włączenie</translation>
    </message>
    <message>
        <source>Switching off</source>
        <translation>Wyłączenie</translation>
    </message>
    <message>
        <source>Unlocking device</source>
        <translation>Odblokowanie urządzenia</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Błędne hasło</translation>
    </message>
    <message>
        <source>Changing the password</source>
        <translation>Zmiana hasła</translation>
    </message>
    <message>
        <source>Setting menu</source>
        <translation>Menu ustawień</translation>
    </message>
    <message>
        <source>Connecting to a PC</source>
        <translation>Połączenie z PC</translation>
    </message>
    <message>
        <source>Calibration CH4</source>
        <translation>Kalibracja CH4</translation>
    </message>
    <message>
        <source>Calibration CO2</source>
        <translation>Kalibracja CO2</translation>
    </message>
    <message>
        <source>Calibration CO</source>
        <translation>Kalibracja CO</translation>
    </message>
    <message>
        <source>Calibration O2</source>
        <translation>Kalibracja O2</translation>
    </message>
    <message>
        <source>Change range</source>
        <translation>Zmiana zakresu</translation>
    </message>
    <message>
        <source>Change alarm CH4</source>
        <translation>Zmiana progu CH4</translation>
    </message>
    <message>
        <source>Change alarm CO2</source>
        <translation>Zmiana progu CO2</translation>
    </message>
    <message>
        <source>Change alarm CO</source>
        <translation>Zmiana progu CO</translation>
    </message>
    <message>
        <source>Change alarm O2</source>
        <translation>Zmiana progu O2</translation>
    </message>
    <message>
        <source>Change alarm H2S</source>
        <translation>Zmiana progu H2S</translation>
    </message>
    <message>
        <source>Calibration H2S</source>
        <translation>Kalibracja H2S</translation>
    </message>
    <message>
        <source>Sensors Zero Changed</source>
        <translation>Zmiana zera czujników</translation>
    </message>
    <message>
        <source>Pump ON</source>
        <translation>Pompa wł.</translation>
    </message>
    <message>
        <source>Pump OFF</source>
        <translation>Pompa wył.</translation>
    </message>
    <message>
        <source>Log erased</source>
        <translation>Dziennik wymazany</translation>
    </message>
    <message>
        <source>Pressure compensation</source>
        <translation>Kompensacja ciśnienia</translation>
    </message>
    <message>
        <source>Self-test </source>
        <translation>Autotest </translation>
    </message>
    <message>
        <source>Sharp change </source>
        <translation>Gwałtowna zmiana </translation>
    </message>
    <message>
        <source>Levels below </source>
        <translation>Poziom poniżej </translation>
    </message>
    <message>
        <source>Non-static mode </source>
        <translation>Tryb niestatyczny </translation>
    </message>
    <message>
        <source>Dynamic mode </source>
        <translation>Tryb dynamiczny </translation>
    </message>
    <message>
        <source>The sharp drop </source>
        <translation>Gwałtowny spadek </translation>
    </message>
    <message>
        <source>Exceeding the boundaries </source>
        <translation>Przekroczenie granic </translation>
    </message>
    <message>
        <source>Failure </source>
        <translation>Awaria </translation>
    </message>
    <message>
        <source> Cap: </source>
        <translation> Pojemn.: </translation>
    </message>
    <message>
        <source>   Volt: </source>
        <translation>   Napięcie: </translation>
    </message>
    <message>
        <source>   Time: </source>
        <translation>   Czas: </translation>
    </message>
    <message>
        <source>Meas: </source>
        <translation>Pomiar: </translation>
    </message>
    <message>
        <source>  Point: </source>
        <translation>  Punkt: </translation>
    </message>
    <message>
        <source>  OK</source>
        <translation>  OK</translation>
    </message>
    <message>
        <source>  Error!</source>
        <translation>  Błąd!</translation>
    </message>
    <message>
        <source>Old: </source>
        <translation>Poprzedni: </translation>
    </message>
    <message>
        <source>    New: </source>
        <translation>    Nowy: </translation>
    </message>
    <message>
        <source>Warning alarm </source>
        <translation>Próg ostrzegawczy </translation>
    </message>
    <message>
        <source>Danger alarm </source>
        <translation>Próg alarmowy </translation>
    </message>
    <message>
        <source>Entered: </source>
        <translation>Wprowadzono: </translation>
    </message>
    <message>
        <source>DISABLED</source>
        <translation>WYŁĄCZONE</translation>
    </message>
    <message>
        <source>New: </source>
        <translation>Nowe: </translation>
    </message>
    <message>
        <source>Set range to LOW</source>
        <translation>Ustawiono zakres NISKI</translation>
    </message>
    <message>
        <source>Set range to HIGH</source>
        <translation>Ustawiono zakres WYSOKI</translation>
    </message>
    <message>
        <source>Change gas settings from PC</source>
        <translation>Zmiana ustawień gazów z PC</translation>
    </message>
    <message>
        <source>O2Diff=</source>
        <translation>Różnica O2=</translation>
    </message>
    <message>
        <source>; COdiff=</source>
        <translation>; różnica CO=</translation>
    </message>
    <message>
        <source>; H2Sdiff=</source>
        <translation>; różnica H2S=</translation>
    </message>
    <message>
        <source>Diff = </source>
        <translation>Różnica = </translation>
    </message>
</context>
<context>
    <name>ManufacturingLogic</name>
    <message>
        <source>%1 must lie between %2 and %3.</source>
        <translation>%1 musi mieścić się w zakresie od %2 do %3.</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polski</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Angielski</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Rosyjski</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ustaw</translation>
    </message>
    <message>
        <source>№ device:</source>
        <translation>Nr urządzenia:</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Production date</source>
        <translation>Data produkcji</translation>
    </message>
    <message>
        <source>Set Battery Capacity 1850mAh</source>
        <translation>Ustaw pojemność akumulatora 1850 mAh</translation>
    </message>
    <message>
        <source>Display Model 2</source>
        <translation>Wyświetlacz model 2</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debugowanie</translation>
    </message>
    <message>
        <source>Pump</source>
        <translation>Pompa</translation>
    </message>
    <message>
        <source>Beep off</source>
        <translation>Dźwięk wyłączony</translation>
    </message>
    <message>
        <source>Block value O2</source>
        <translation>Blokada wartości O2</translation>
    </message>
    <message>
        <source>Motion detect</source>
        <translation>Wykrywanie ruchu</translation>
    </message>
    <message>
        <source>Hide clock</source>
        <translation>Ukryj zegar</translation>
    </message>
    <message>
        <source>Hide temperature</source>
        <translation>Ukryj temperaturę</translation>
    </message>
    <message>
        <source>Log interval</source>
        <translation>Interwał zapisu</translation>
    </message>
    <message>
        <source>Choose the detector&apos;s language first.</source>
        <translation>Najpierw wybierz język detektora.</translation>
    </message>
    <message>
        <source>Device number</source>
        <translation>Numer urządzenia</translation>
    </message>
    <message>
        <source>The date and time do not fit the detector&apos;s clock.</source>
        <translation>Data i godzina wykraczają poza zakres zegara detektora.</translation>
    </message>
    <message>
        <source>The date does not fit the detector&apos;s clock.</source>
        <translation>Data wykracza poza zakres zegara detektora.</translation>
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
    <name>MetrologyLogic</name>
    <message>
        <source>Sens.#1: Coef. CO</source>
        <translation>Czuj.#1: Wsp. CO</translation>
    </message>
    <message>
        <source> Sens.#2: Coef. O2</source>
        <translation> Czuj.#2: Wsp. O2</translation>
    </message>
    <message>
        <source> Sens.#3: Coef. CHEM3</source>
        <translation> Czuj.#3: Wsp. CHEM3</translation>
    </message>
    <message>
        <source> Sens.#4: Coef. CHEM4</source>
        <translation> Czuj.#4: Wsp. CHEM4</translation>
    </message>
    <message>
        <source>Sens.#5: Coef. H2S</source>
        <translation>Czuj.#5: Wsp. H2S</translation>
    </message>
    <message>
        <source>Set CO</source>
        <translation>Ustaw CO</translation>
    </message>
    <message>
        <source>Set O2</source>
        <translation>Ustaw O2</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ustaw</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Domyślne</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>Polecenie:</translation>
    </message>
    <message>
        <source>Answer:</source>
        <translation>Odpowiedź:</translation>
    </message>
    <message>
        <source>Multiplier:</source>
        <translation>Mnożnik:</translation>
    </message>
    <message>
        <source>Set Mult</source>
        <translation>Ustaw mnożnik</translation>
    </message>
    <message>
        <source>Coef.</source>
        <translation>Wsp.</translation>
    </message>
    <message>
        <source>Sens.#1:</source>
        <translation>Czuj.#1:</translation>
    </message>
    <message>
        <source>Sens.#2:</source>
        <translation>Czuj.#2:</translation>
    </message>
    <message>
        <source>Sens.#4:</source>
        <translation>Czuj.#4:</translation>
    </message>
    <message>
        <source>Sens.#3:</source>
        <translation>Czuj.#3:</translation>
    </message>
    <message>
        <source> Mipex </source>
        <translation> Mipex </translation>
    </message>
    <message>
        <source>Cmd</source>
        <translation>Polec.</translation>
    </message>
    <message>
        <source>Send a command to the sensor CH4</source>
        <translation>Wyślij polecenie do czujnika CH4</translation>
    </message>
    <message>
        <source>Send a command to the sensor CO2</source>
        <translation>Wyślij polecenie do czujnika CO2</translation>
    </message>
    <message>
        <source>No such group: %1</source>
        <translation>Brak grupy: %1</translation>
    </message>
    <message>
        <source>Conversion error!</source>
        <translation>Błąd konwersji!</translation>
    </message>
    <message>
        <source>The multiplier must lie between 0 and 65.535.</source>
        <translation>Mnożnik musi mieścić się w zakresie od 0 do 65.535.</translation>
    </message>
</context>
<context>
    <name>PowerSettingsLogic</name>
    <message>
        <source>Vibro power, 0 - 100%</source>
        <translation>Moc wibracji, 0 - 100%</translation>
    </message>
    <message>
        <source>Sensor Press Disable</source>
        <translation>Wyłącz czujnik ciśnienia</translation>
    </message>
    <message>
        <source>Sensor Accel Disable</source>
        <translation>Wyłącz akcelerometr</translation>
    </message>
    <message>
        <source>CO AVG Enable</source>
        <translation>Włącz uśrednianie CO</translation>
    </message>
    <message>
        <source>O2 Down Alarms</source>
        <translation>Alarmy O2 przy spadku</translation>
    </message>
    <message>
        <source>O2 Pressure Ignore</source>
        <translation>Ignoruj ciśnienie dla O2</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ustaw</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Domyślne</translation>
    </message>
    <message>
        <source>This detector has no power settings.</source>
        <translation>Ten detektor nie ma ustawień zasilania.</translation>
    </message>
    <message>
        <source>Conversion error!</source>
        <translation>Błąd konwersji!</translation>
    </message>
    <message>
        <source>Incorrect Vibro power value</source>
        <translation>Nieprawidłowa wartość mocy wibracji</translation>
    </message>
</context>
<context>
    <name>PresetDocument</name>
    <message>
        <source>Elements are nested too deeply.</source>
        <translation>Elementy są zagnieżdżone zbyt głęboko.</translation>
    </message>
    <message>
        <source>The preset is not a readable XML document: %1 (line %2, column %3).</source>
        <translation>Szablon nie jest czytelnym dokumentem XML: %1 (wiersz %2, kolumna %3).</translation>
    </message>
    <message>
        <source>The preset holds no elements.</source>
        <translation>Szablon nie zawiera żadnych elementów.</translation>
    </message>
    <message>
        <source>Error opening file!</source>
        <translation>Błąd otwarcia pliku!</translation>
    </message>
</context>
<context>
    <name>PresetForm</name>
    <message>
        <source>Alarm2 threshold cannot be below Alarm1</source>
        <translation>Próg Alarm 2 nie może być niższy niż Alarm 1</translation>
    </message>
    <message>
        <source>Set default CO coef. (COAF)</source>
        <translation>Ustaw domyślne wsp. CO (COAF)</translation>
    </message>
    <message>
        <source>Set default CO coef. (MV+4CO)</source>
        <translation>Ustaw domyślne wsp. CO (MV+4CO)</translation>
    </message>
    <message>
        <source>Set default CO coef. (MV+4DT)</source>
        <translation>Ustaw domyślne wsp. CO (MV+4DT)</translation>
    </message>
    <message>
        <source>Set default H2S coef.  (MV+4DT)</source>
        <translation>Ustaw domyślne wsp. H2S (MV+4DT)</translation>
    </message>
    <message>
        <source>Set default O2 coef. (4OXV)</source>
        <translation>Ustaw domyślne wsp. O2 (4OXV)</translation>
    </message>
    <message>
        <source>Set default O2 coef. (O2-A3)</source>
        <translation>Ustaw domyślne wsp. O2 (O2-A3)</translation>
    </message>
    <message>
        <source>Set default O2 coef. (S+4OX)</source>
        <translation>Ustaw domyślne wsp. O2 (S+4OX)</translation>
    </message>
    <message>
        <source>The detector&apos;s settings have not been read yet.</source>
        <translation>Ustawienia detektora nie zostały jeszcze odczytane.</translation>
    </message>
</context>
<context>
    <name>PresetReader</name>
    <message>
        <source>The preset has no section %1.</source>
        <translation>Szablon nie ma sekcji %1.</translation>
    </message>
    <message>
        <source>The preset has no element %1 in section %2.</source>
        <translation>Szablon nie ma elementu %1 w sekcji %2.</translation>
    </message>
    <message>
        <source>The element %1 in section %2 holds &quot;%3&quot;, which cannot be read.</source>
        <translation>Element %1 w sekcji %2 zawiera „%3”, czego nie można odczytać.</translation>
    </message>
</context>
<context>
    <name>PresetUpload</name>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>%1: no answer</source>
        <translation>%1: brak odpowiedzi</translation>
    </message>
    <message>
        <source>the clock is out of range</source>
        <translation>zegar poza zakresem</translation>
    </message>
    <message>
        <source>cannot send</source>
        <translation>nie można wysłać</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>odrzucono</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>brak odpowiedzi</translation>
    </message>
    <message>
        <source>Set log period</source>
        <translation>Ustawienie interwału zapisu</translation>
    </message>
    <message>
        <source>Set language</source>
        <translation>Ustawienie języka</translation>
    </message>
    <message>
        <source>Set production date</source>
        <translation>Ustawienie daty produkcji</translation>
    </message>
    <message>
        <source>Set device №</source>
        <translation>Ustawienie nr urządzenia</translation>
    </message>
    <message>
        <source>Set gas sensors</source>
        <translation>Ustawienie czujników gazu</translation>
    </message>
    <message>
        <source>Set coef. O2</source>
        <translation>Ustawienie wsp. O2</translation>
    </message>
    <message>
        <source>Set coef. CO</source>
        <translation>Ustawienie wsp. CO</translation>
    </message>
    <message>
        <source>Set coef. H2S</source>
        <translation>Ustawienie wsp. H2S</translation>
    </message>
    <message>
        <source>Set Coef. CHEM3</source>
        <translation>Ustawienie wsp. CHEM3</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Ustawienie czasu</translation>
    </message>
    <message>
        <source>Clear log</source>
        <translation>Wymazanie dziennika</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Gotowe</translation>
    </message>
    <message>
        <source>abandoned</source>
        <translation>przerwano</translation>
    </message>
</context>
<context>
    <name>PresetWriter</name>
    <message>
        <source>Cannot write the preset %1: %2</source>
        <translation>Nie można zapisać szablonu %1: %2</translation>
    </message>
</context>
<context>
    <name>RemainingTime</name>
    <message>
        <source>%p% - %1 remaining</source>
        <translation>%p% - pozostało %1</translation>
    </message>
</context>
<context>
    <name>SensorCommand</name>
    <message>
        <source>The command is longer than %1 characters.</source>
        <translation>Polecenie ma więcej znaków niż %1.</translation>
    </message>
    <message>
        <source>The command holds a character that cannot be sent: %1</source>
        <translation>Polecenie zawiera znak, którego nie można wysłać: %1</translation>
    </message>
</context>
<context>
    <name>SimulationLogic</name>
    <message>
        <source>Simulation</source>
        <translation>Symulacja</translation>
    </message>
    <message>
        <source>Gas</source>
        <translation>Gaz</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>Jednostka</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Stężenie</translation>
    </message>
    <message>
        <source>H2S</source>
        <translation>H2S</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Włączony</translation>
    </message>
    <message>
        <source>On / Off simulation</source>
        <translation>Wł. / wył. symulacji</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ustaw</translation>
    </message>
    <message>
        <source>#%1: the concentration is out of range</source>
        <translation>#%1: stężenie poza zakresem</translation>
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
        <source>Usage: kvttool [--demo[=N]] [--help] [--version]
  --demo[=N]     work with N simulated cradles (default %1, at most %2)
  -h, --help     show this help and exit
  -v, --version  show the version of the program and its libraries and exit
</source>
        <translation>Użycie: kvttool [--demo[=N]] [--help] [--version]
  --demo[=N]     praca z N symulowanymi stacjami (domyślnie %1, najwyżej %2)
  -h, --help     pokaż tę pomoc i zakończ
  -v, --version  pokaż wersję programu i jego bibliotek i zakończ
</translation>
    </message>
</context>
<context>
    <name>TCalbForm</name>
    <message>
        <source>Calibration</source>
        <translation>Kalibracja</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanały</translation>
    </message>
    <message>
        <source>Concentration</source>
        <translation>Stężenie</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Jednostka</translation>
    </message>
    <message>
        <source>№ 0: Air</source>
        <translation>Nr 0: powietrze</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Wyłączony</translation>
    </message>
    <message>
        <source>№ 1: CO</source>
        <translation>Nr 1: CO</translation>
    </message>
    <message>
        <source>№ 2: O2</source>
        <translation>Nr 2: O2</translation>
    </message>
    <message>
        <source>№ 3: CO2</source>
        <translation>Nr 3: CO2</translation>
    </message>
    <message>
        <source>№ 4: CH4</source>
        <translation>Nr 4: CH4</translation>
    </message>
    <message>
        <source>№ 5: H2S</source>
        <translation>Nr 5: H2S</translation>
    </message>
    <message>
        <source>Set Zero</source>
        <translation>Ustaw zero</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Kalibruj</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Urządzenia</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Narzędzia</translation>
    </message>
    <message>
        <source>&amp;Get</source>
        <translation>&amp;Odczytaj</translation>
    </message>
    <message>
        <source>Start logging</source>
        <translation>Rozpocznij zapis do pliku</translation>
    </message>
    <message>
        <source>&amp;Write</source>
        <translation>&amp;Zapis</translation>
    </message>
    <message>
        <source>Logging to file</source>
        <translation>Zapis do pliku</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>Za&amp;mknij</translation>
    </message>
    <message>
        <source>Close logging to file</source>
        <translation>Zakończ zapis do pliku</translation>
    </message>
    <message>
        <source>S&amp;et Zero</source>
        <translation>&amp;Ustaw zero</translation>
    </message>
    <message>
        <source>Cal&amp;ibrate</source>
        <translation>&amp;Kalibruj</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Włączony</translation>
    </message>
    <message>
        <source>Writing certificates: %1 of %2</source>
        <translation>Zapisywanie świadectw: %1 z %2</translation>
    </message>
</context>
<context>
    <name>TChartForm</name>
    <message>
        <source>Chart</source>
        <translation>Wykres</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Czas</translation>
    </message>
    <message>
        <source>&amp;Date</source>
        <translation>&amp;Data</translation>
    </message>
    <message>
        <source>D&amp;ate &amp;&amp; Time</source>
        <translation>Data &amp;i czas</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Eksport</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Podgląd</translation>
    </message>
    <message>
        <source>P&amp;rint</source>
        <translation>Dru&amp;kuj</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>№: </source>
        <translation>Nr: </translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Mapy bitowe (*.bmp)</translation>
    </message>
    <message>
        <source>Scalable Vector Graphics (*.svg)</source>
        <translation>Skalowalna grafika wektorowa (*.svg)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Error writing file!</source>
        <translation>Błąd zapisu pliku!</translation>
    </message>
    <message>
        <source>Device №</source>
        <translation>Urządzenie nr</translation>
    </message>
    <message>
        <source>Date of printing:</source>
        <translation>Data wydruku:</translation>
    </message>
</context>
<context>
    <name>TCrossPage</name>
    <message>
        <source>Read the cross-sensitivity tables from the detector</source>
        <translation>Odczytaj tabele czułości krzyżowej z detektora</translation>
    </message>
    <message>
        <source>Get Cross</source>
        <translation>Odczytaj tabele</translation>
    </message>
    <message>
        <source>Load the tables from a cross file</source>
        <translation>Wczytaj tabele z pliku czułości krzyżowej</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Wczytaj</translation>
    </message>
    <message>
        <source>Save the tables to a cross file</source>
        <translation>Zapisz tabele do pliku czułości krzyżowej</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>CH4 sensor : Coefficients</source>
        <translation>Czujnik CH4 : współczynniki</translation>
    </message>
    <message>
        <source>Reaction on CH4 (polynomial):</source>
        <translation>Reakcja na CH4 (wielomian):</translation>
    </message>
    <message>
        <source>Reaction on C3H8 (table):</source>
        <translation>Reakcja na C3H8 (tabela):</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Domyślne</translation>
    </message>
    <message>
        <source>Write the CH4 sensor&apos;s polynomial and table to the detector</source>
        <translation>Zapisz wielomian i tabelę czujnika CH4 w detektorze</translation>
    </message>
    <message>
        <source>Set CH4 Cross</source>
        <translation>Ustaw wsp. krzyżowe CH4</translation>
    </message>
    <message>
        <source>C3H8 sensor : Coefficients</source>
        <translation>Czujnik C3H8 : współczynniki</translation>
    </message>
    <message>
        <source>Reaction on C3H8 (polynomial):</source>
        <translation>Reakcja na C3H8 (wielomian):</translation>
    </message>
    <message>
        <source>Reaction on CH4 (table):</source>
        <translation>Reakcja na CH4 (tabela):</translation>
    </message>
    <message>
        <source>Write the C3H8 sensor&apos;s polynomial and table to the detector</source>
        <translation>Zapisz wielomian i tabelę czujnika C3H8 w detektorze</translation>
    </message>
    <message>
        <source>Set C3H8 Cross</source>
        <translation>Ustaw wsp. krzyżowe C3H8</translation>
    </message>
    <message>
        <source>Scale Coefficients</source>
        <translation>Współczynniki skali</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Użytkownika:</translation>
    </message>
    <message>
        <source>Write the scale coefficients to the detector</source>
        <translation>Zapisz współczynniki skali w detektorze</translation>
    </message>
    <message>
        <source>Set Scale</source>
        <translation>Ustaw skalę</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Czułość krzyżowa</translation>
    </message>
    <message>
        <source>Open cross</source>
        <translation>Otwórz plik czułości krzyżowej</translation>
    </message>
    <message>
        <source>Save cross</source>
        <translation>Zapisz plik czułości krzyżowej</translation>
    </message>
</context>
<context>
    <name>TDatalogPage</name>
    <message>
        <source>Datalog</source>
        <translation>Dziennik</translation>
    </message>
    <message>
        <source> Download: </source>
        <translation> Pobieranie: </translation>
    </message>
    <message>
        <source>Total blocks:</source>
        <translation>Bloków łącznie:</translation>
    </message>
    <message>
        <source>Block:</source>
        <translation>Blok:</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Początek:</translation>
    </message>
    <message>
        <source>Elapsed:</source>
        <translation>Upłynęło:</translation>
    </message>
    <message>
        <source>Remaining:</source>
        <translation>Pozostało:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Koniec:</translation>
    </message>
    <message>
        <source>Filter: </source>
        <translation>Filtr: </translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Pomiar</translation>
    </message>
    <message>
        <source>Battery empty</source>
        <translation>Rozładowany akumulator</translation>
    </message>
    <message>
        <source>Change gas settings from PC</source>
        <translation>Zmiana ustawień gazów z PC</translation>
    </message>
    <message>
        <source>Change from PC</source>
        <translation>Zmiana z PC</translation>
    </message>
    <message>
        <source>Flashlight</source>
        <translation>Latarka</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Ustawienie czasu</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Ładowanie</translation>
    </message>
    <message>
        <source>Power ON/OFF</source>
        <translation>Włączenie/wyłączenie</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Odblokowanie</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Błędne hasło</translation>
    </message>
    <message>
        <source>Changing password</source>
        <translation>Zmiana hasła</translation>
    </message>
    <message>
        <source>Setting menu</source>
        <translation>Menu ustawień</translation>
    </message>
    <message>
        <source>Connecting to PC</source>
        <translation>Połączenie z PC</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibracja</translation>
    </message>
    <message>
        <source>Changing range</source>
        <translation>Zmiana zakresu</translation>
    </message>
    <message>
        <source>Changing alarms</source>
        <translation>Zmiana progów</translation>
    </message>
    <message>
        <source>Pump</source>
        <translation>Pompa</translation>
    </message>
    <message>
        <source>Log erased</source>
        <translation>Dziennik wymazany</translation>
    </message>
    <message>
        <source>Data: </source>
        <translation>Dane: </translation>
    </message>
    <message>
        <source>Total records:</source>
        <translation>Rekordów łącznie:</translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation>Czas początku:</translation>
    </message>
    <message>
        <source>End time:</source>
        <translation>Czas końca:</translation>
    </message>
    <message>
        <source> Motion: </source>
        <translation> Ruch: </translation>
    </message>
    <message>
        <source>X pos:</source>
        <translation>Poz. X:</translation>
    </message>
    <message>
        <source>Y pos:</source>
        <translation>Poz. Y:</translation>
    </message>
    <message>
        <source>Z pos:</source>
        <translation>Poz. Z:</translation>
    </message>
    <message>
        <source>Fall Start:</source>
        <translation>Początek upadku:</translation>
    </message>
    <message>
        <source>Fall End:</source>
        <translation>Koniec upadku:</translation>
    </message>
    <message>
        <source>Movement:</source>
        <translation>Ruch:</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Wymaż</translation>
    </message>
    <message>
        <source>Download all</source>
        <translation>Pobierz wszystko</translation>
    </message>
    <message>
        <source>Download all log</source>
        <translation>Pobierz cały dziennik</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Pobierz</translation>
    </message>
    <message>
        <source>Download log with filter</source>
        <translation>Pobierz dziennik z filtrem</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Anuluj</translation>
    </message>
    <message>
        <source>&amp;Motion</source>
        <translation>&amp;Ruch</translation>
    </message>
</context>
<context>
    <name>TDebugBattPage</name>
    <message>
        <source>Debug batt</source>
        <translation>Debugowanie akumulatora</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>Odczytaj</translation>
    </message>
    <message>
        <source>Poll</source>
        <translation>Odpytuj</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Export Chart</source>
        <translation>Eksport wykresu</translation>
    </message>
    <message>
        <source>Error opening file!</source>
        <translation>Błąd otwarcia pliku!</translation>
    </message>
</context>
<context>
    <name>TDebugSensorsPage</name>
    <message>
        <source>Debug sensors</source>
        <translation>Debugowanie czujników</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Clear chart</source>
        <translation>Wyczyść wykres</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>Odczytaj</translation>
    </message>
    <message>
        <source>Get values</source>
        <translation>Odczytaj wartości</translation>
    </message>
    <message>
        <source>Poll</source>
        <translation>Odpytuj</translation>
    </message>
    <message>
        <source>Poll sensors</source>
        <translation>Odpytuj czujniki</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Stop polling</source>
        <translation>Zatrzymaj odpytywanie</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Zapis</translation>
    </message>
    <message>
        <source>Write to debug file</source>
        <translation>Zapisuj do pliku debugowania</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Close debug file</source>
        <translation>Zamknij plik debugowania</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Debug log files (*.csv)</source>
        <translation>Pliki debugowania (*.csv)</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Wszystkie pliki</translation>
    </message>
    <message>
        <source>Poll period</source>
        <translation>Okres odpytywania</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid period</source>
        <translation>&apos;%1&apos; nie jest poprawnym okresem</translation>
    </message>
</context>
<context>
    <name>TDeviceForm</name>
    <message>
        <source>Debug to</source>
        <translation>Debugowanie do</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Datalog</source>
        <translation>Dziennik</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Czujniki</translation>
    </message>
    <message>
        <source>Metrology</source>
        <translation>Metrologia</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debugowanie</translation>
    </message>
    <message>
        <source>Debug sensors</source>
        <translation>Debugowanie czujników</translation>
    </message>
    <message>
        <source>Debug batt</source>
        <translation>Debugowanie akumulatora</translation>
    </message>
    <message>
        <source>Mipex Terminal</source>
        <translation>Terminal Mipex</translation>
    </message>
    <message>
        <source>Other settings</source>
        <translation>Inne ustawienia</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Oprogramowanie</translation>
    </message>
    <message>
        <source>CH4 vs C3H8</source>
        <translation>CH4 / C3H8</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Urządzenie</translation>
    </message>
    <message>
        <source>&amp;Get settings</source>
        <translation>&amp;Odczytaj ustawienia</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Load preset</source>
        <translation>Wczytaj szablon</translation>
    </message>
    <message>
        <source>Load all settings from file</source>
        <translation>Wczytaj wszystkie ustawienia z pliku</translation>
    </message>
    <message>
        <source>Save preset</source>
        <translation>Zapisz szablon</translation>
    </message>
    <message>
        <source>Save all settings as preset</source>
        <translation>Zapisz wszystkie ustawienia jako szablon</translation>
    </message>
</context>
<context>
    <name>TFindForm</name>
    <message>
        <source>Device Discovery</source>
        <translation>Wyszukiwanie urządzeń</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Odśwież</translation>
    </message>
    <message>
        <source>&amp;Firmware</source>
        <translation>&amp;Oprogramowanie</translation>
    </message>
    <message>
        <source>Open firmware</source>
        <translation>Otwórz oprogramowanie</translation>
    </message>
    <message>
        <source>KVT firmware|*.mbin</source>
        <translation>Oprogramowanie KVT|*.mbin</translation>
    </message>
    <message>
        <source>&amp;Calibration</source>
        <translation>&amp;Kalibracja</translation>
    </message>
    <message>
        <source>&amp;Manufacturing</source>
        <translation>&amp;Produkcja</translation>
    </message>
</context>
<context>
    <name>TFirmwarePage</name>
    <message>
        <source>Firmware</source>
        <translation>Oprogramowanie</translation>
    </message>
    <message>
        <source>Major</source>
        <translation>Główna</translation>
    </message>
    <message>
        <source>Minor</source>
        <translation>Poboczna</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Kompilacja</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Otwórz</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Upload</source>
        <translation>&amp;Wgraj</translation>
    </message>
    <message>
        <source>Ctrl+U</source>
        <translation>Ctrl+U</translation>
    </message>
    <message>
        <source>Open firmware</source>
        <translation>Otwórz oprogramowanie</translation>
    </message>
    <message>
        <source>KVT firmware|*.mbin</source>
        <translation>Oprogramowanie KVT|*.mbin</translation>
    </message>
</context>
<context>
    <name>TLogUserForm</name>
    <message>
        <source>Datalog</source>
        <translation>Dziennik</translation>
    </message>
    <message>
        <source> Filter: </source>
        <translation> Filtr: </translation>
    </message>
    <message>
        <source>Assign</source>
        <translation>Zastosuj</translation>
    </message>
    <message>
        <source>Apply filter</source>
        <translation>Zastosuj filtr</translation>
    </message>
    <message>
        <source>Show H2S</source>
        <translation>Pokaż H2S</translation>
    </message>
    <message>
        <source>Show O2</source>
        <translation>Pokaż O2</translation>
    </message>
    <message>
        <source>Show CO</source>
        <translation>Pokaż CO</translation>
    </message>
    <message>
        <source>Show CO2</source>
        <translation>Pokaż CO2</translation>
    </message>
    <message>
        <source>Show CH4</source>
        <translation>Pokaż CH4</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Eksport</translation>
    </message>
    <message>
        <source>&amp;Print Preview</source>
        <translation>&amp;Podgląd wydruku</translation>
    </message>
    <message>
        <source>Preview selected</source>
        <translation>Podgląd zaznaczonych</translation>
    </message>
    <message>
        <source>P&amp;rint</source>
        <translation>Dru&amp;kuj</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtr</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>Wy&amp;czyść</translation>
    </message>
    <message>
        <source>Clear markers</source>
        <translation>Usuń znaczniki</translation>
    </message>
    <message>
        <source>&amp;Selected</source>
        <translation>&amp;Zaznaczone</translation>
    </message>
    <message>
        <source>Mark selected</source>
        <translation>Oznacz zaznaczone</translation>
    </message>
    <message>
        <source>&amp;First</source>
        <translation>Pie&amp;rwszy</translation>
    </message>
    <message>
        <source>Mark first</source>
        <translation>Oznacz pierwszy</translation>
    </message>
    <message>
        <source>&amp;Last</source>
        <translation>&amp;Ostatni</translation>
    </message>
    <message>
        <source>Mark last</source>
        <translation>Oznacz ostatni</translation>
    </message>
    <message>
        <source>C&amp;hart</source>
        <translation>&amp;Wykres</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Zaznaczone</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Pierwszy</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Ostatni</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Change gas settings from PC</source>
        <translation>Zmiana ustawień gazów z PC</translation>
    </message>
    <message>
        <source>Opening...</source>
        <translation>Otwieranie...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Datalog. Device №: </source>
        <translation>Dziennik. Urządzenie nr: </translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>Filtrowanie...</translation>
    </message>
    <message>
        <source>Display...</source>
        <translation>Wyświetlanie...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>CSV-Table (*.csv)</source>
        <translation>Tabela CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Eksportowanie...</translation>
    </message>
    <message>
        <source>Error opening file!</source>
        <translation>Błąd otwarcia pliku!</translation>
    </message>
    <message>
        <source>Error writing file!</source>
        <translation>Błąd zapisu pliku!</translation>
    </message>
    <message>
        <source>Ardivon log</source>
        <translation>Dziennik Ardivon</translation>
    </message>
    <message>
        <source>Ardivon № </source>
        <translation>Ardivon nr </translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Drukowanie...</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Anuluj</translation>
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
    <message>
        <source>&amp;Help</source>
        <translation>Pomo&amp;c</translation>
    </message>
    <message>
        <source>&amp;About KvtTool</source>
        <translation>&amp;O programie KvtTool</translation>
    </message>
    <message>
        <source>KvtTool %1
Service tool for the portable multi-gas detector and its USB cradle.

Qt %2
hidapi %3
libudev %4</source>
        <translation>KvtTool %1
Narzędzie serwisowe przenośnego detektora wielogazowego i jego stacji USB.

Qt %2
hidapi %3
libudev %4</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Historia</translation>
    </message>
</context>
<context>
    <name>TMetrologyPage</name>
    <message>
        <source>Sens.#1: Coef. CO</source>
        <translation>Czuj.#1: Wsp. CO</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Domyślne</translation>
    </message>
    <message>
        <source>Set CO</source>
        <translation>Ustaw CO</translation>
    </message>
    <message>
        <source> Sens.#2: Coef. O2</source>
        <translation> Czuj.#2: Wsp. O2</translation>
    </message>
    <message>
        <source>Set O2</source>
        <translation>Ustaw O2</translation>
    </message>
    <message>
        <source> Sens.#3: Coef. CHEM3</source>
        <translation> Czuj.#3: Wsp. CHEM3</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>Polecenie:</translation>
    </message>
    <message>
        <source>Answer:</source>
        <translation>Odpowiedź:</translation>
    </message>
    <message>
        <source>Multiplier:</source>
        <translation>Mnożnik:</translation>
    </message>
    <message>
        <source>Set Mult</source>
        <translation>Ustaw mnożnik</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ustaw</translation>
    </message>
    <message>
        <source> Sens.#4: Coef. CHEM4</source>
        <translation> Czuj.#4: Wsp. CHEM4</translation>
    </message>
    <message>
        <source>Sens.#5: Coef. H2S</source>
        <translation>Czuj.#5: Wsp. H2S</translation>
    </message>
</context>
<context>
    <name>TMipexTerminalPage</name>
    <message>
        <source>Command:</source>
        <translation>Polecenie:</translation>
    </message>
    <message>
        <source>Period, ms:</source>
        <translation>Okres, ms:</translation>
    </message>
    <message>
        <source>ch.CH4</source>
        <translation>kan.CH4</translation>
    </message>
    <message>
        <source>ch.CO2</source>
        <translation>kan.CO2</translation>
    </message>
    <message>
        <source>+&apos;\r&apos;</source>
        <translation>+&apos;\r&apos;</translation>
    </message>
    <message>
        <source>+&apos;\n&apos;</source>
        <translation>+&apos;\n&apos;</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Wyślij</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Zapisz dziennik</translation>
    </message>
    <message>
        <source>Mipex log</source>
        <translation>Dziennik Mipex</translation>
    </message>
</context>
<context>
    <name>TPowerSettingsPage</name>
    <message>
        <source>Power settings</source>
        <translation>Ustawienia zasilania</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Domyślne</translation>
    </message>
    <message>
        <source>Write the power settings to the detector</source>
        <translation>Zapisz ustawienia zasilania w detektorze</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ustaw</translation>
    </message>
</context>
<context>
    <name>TPresetForm</name>
    <message>
        <source>Manufacturing</source>
        <translation>Produkcja</translation>
    </message>
    <message>
        <source>Gas settings</source>
        <translation>Ustawienia gazów</translation>
    </message>
    <message>
        <source>Alarm1 Threshold</source>
        <translation>Próg Alarm 1</translation>
    </message>
    <message>
        <source>Alarm2 Threshold</source>
        <translation>Próg Alarm 2</translation>
    </message>
    <message>
        <source>CH4</source>
        <translation>CH4</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Wyłączony</translation>
    </message>
    <message>
        <source>% VOL</source>
        <translation>% obj.</translation>
    </message>
    <message>
        <source>% LEL</source>
        <translation>% DGW</translation>
    </message>
    <message>
        <source>C3H8</source>
        <translation>C3H8</translation>
    </message>
    <message>
        <source>C2H6</source>
        <translation>C2H6</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Konfigurowalny</translation>
    </message>
    <message>
        <source>CO2</source>
        <translation>CO2</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>NO2</source>
        <translation>NO2</translation>
    </message>
    <message>
        <source>SO2</source>
        <translation>SO2</translation>
    </message>
    <message>
        <source>2.75k</source>
        <translation>2.75k</translation>
    </message>
    <message>
        <source>3.5k</source>
        <translation>3.5k</translation>
    </message>
    <message>
        <source>7k</source>
        <translation>7k</translation>
    </message>
    <message>
        <source>14k</source>
        <translation>14k</translation>
    </message>
    <message>
        <source>35k</source>
        <translation>35k</translation>
    </message>
    <message>
        <source>120k</source>
        <translation>120k</translation>
    </message>
    <message>
        <source>350k</source>
        <translation>350k</translation>
    </message>
    <message>
        <source>External</source>
        <translation>Zewnętrzny</translation>
    </message>
    <message>
        <source>Bias:</source>
        <translation>Polaryzacja:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>12</source>
        <translation>12</translation>
    </message>
    <message>
        <source>14</source>
        <translation>14</translation>
    </message>
    <message>
        <source>16</source>
        <translation>16</translation>
    </message>
    <message>
        <source>18</source>
        <translation>18</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>22</source>
        <translation>22</translation>
    </message>
    <message>
        <source>24</source>
        <translation>24</translation>
    </message>
    <message>
        <source>Bias Negative</source>
        <translation>Polaryzacja ujemna</translation>
    </message>
    <message>
        <source>CO</source>
        <translation>CO</translation>
    </message>
    <message>
        <source>0-500</source>
        <translation>0-500</translation>
    </message>
    <message>
        <source>0-2000</source>
        <translation>0-2000</translation>
    </message>
    <message>
        <source>ppm</source>
        <translation>ppm</translation>
    </message>
    <message>
        <source>мг/м3</source>
        <translation>mg/m3</translation>
    </message>
    <message>
        <source>O2</source>
        <translation>O2</translation>
    </message>
    <message>
        <source>H2S</source>
        <translation>H2S</translation>
    </message>
    <message>
        <source> Manufacturing </source>
        <translation> Produkcja </translation>
    </message>
    <message>
        <source>Start № device:</source>
        <translation>Początkowy nr urządzenia:</translation>
    </message>
    <message>
        <source>autoincrement</source>
        <translation>autoinkrementacja</translation>
    </message>
    <message>
        <source>Production date:</source>
        <translation>Data produkcji:</translation>
    </message>
    <message>
        <source>dd.MM.yy</source>
        <translation>dd.MM.yy</translation>
    </message>
    <message>
        <source>CO-H2S Sensor Installed</source>
        <translation>Zainstalowany czujnik CO-H2S</translation>
    </message>
    <message>
        <source>Display Model 2</source>
        <translation>Wyświetlacz model 2</translation>
    </message>
    <message>
        <source>Sensor Auto Zero</source>
        <translation>Automatyczne zerowanie czujników</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Log interval, sec.:</source>
        <translation>Interwał zapisu, s:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Język:</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polski</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Angielski</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Rosyjski</translation>
    </message>
    <message>
        <source>Set default CO coef. (COAF)</source>
        <translation>Ustaw domyślne wsp. CO (COAF)</translation>
    </message>
    <message>
        <source>Set default CO coef. (MV+4CO)</source>
        <translation>Ustaw domyślne wsp. CO (MV+4CO)</translation>
    </message>
    <message>
        <source>Set default CO coef. (MV+4DT)</source>
        <translation>Ustaw domyślne wsp. CO (MV+4DT)</translation>
    </message>
    <message>
        <source>Set default H2S coef.  (MV+4DT)</source>
        <translation>Ustaw domyślne wsp. H2S (MV+4DT)</translation>
    </message>
    <message>
        <source>Set default O2 coef. (4OXV)</source>
        <translation>Ustaw domyślne wsp. O2 (4OXV)</translation>
    </message>
    <message>
        <source>Set default O2 coef. (O2-A3)</source>
        <translation>Ustaw domyślne wsp. O2 (O2-A3)</translation>
    </message>
    <message>
        <source>Set default O2 coef. (S+4OX)</source>
        <translation>Ustaw domyślne wsp. O2 (S+4OX)</translation>
    </message>
    <message>
        <source> Coef. CO</source>
        <translation> Wsp. CO</translation>
    </message>
    <message>
        <source>TarOfs</source>
        <translation>TarOfs</translation>
    </message>
    <message>
        <source>TarAmp</source>
        <translation>TarAmp</translation>
    </message>
    <message>
        <source>InitOfs</source>
        <translation>InitOfs</translation>
    </message>
    <message>
        <source>InitAmp</source>
        <translation>InitAmp</translation>
    </message>
    <message>
        <source>dT</source>
        <translation>dT</translation>
    </message>
    <message>
        <source>A0</source>
        <translation>A0</translation>
    </message>
    <message>
        <source>A1</source>
        <translation>A1</translation>
    </message>
    <message>
        <source>T0</source>
        <translation>T0</translation>
    </message>
    <message>
        <source>T1</source>
        <translation>T1</translation>
    </message>
    <message>
        <source>T2</source>
        <translation>T2</translation>
    </message>
    <message>
        <source>T3</source>
        <translation>T3</translation>
    </message>
    <message>
        <source>B0</source>
        <translation>B0</translation>
    </message>
    <message>
        <source>B1</source>
        <translation>B1</translation>
    </message>
    <message>
        <source>B2</source>
        <translation>B2</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
    <message>
        <source> Coef. H2S</source>
        <translation> Wsp. H2S</translation>
    </message>
    <message>
        <source> Coef. CHEM3</source>
        <translation> Wsp. CHEM3</translation>
    </message>
    <message>
        <source> Coef. O2</source>
        <translation> Wsp. O2</translation>
    </message>
    <message>
        <source>A2</source>
        <translation>A2</translation>
    </message>
    <message>
        <source>A3</source>
        <translation>A3</translation>
    </message>
    <message>
        <source>dPRS</source>
        <translation>dPRS</translation>
    </message>
    <message>
        <source>P0</source>
        <translation>P0</translation>
    </message>
    <message>
        <source>P1</source>
        <translation>P1</translation>
    </message>
    <message>
        <source>P2</source>
        <translation>P2</translation>
    </message>
    <message>
        <source>P3</source>
        <translation>P3</translation>
    </message>
    <message>
        <source>P4</source>
        <translation>P4</translation>
    </message>
    <message>
        <source>&amp;Open preset</source>
        <translation>&amp;Otwórz szablon</translation>
    </message>
    <message>
        <source>&amp;Save preset</source>
        <translation>&amp;Zapisz szablon</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Włączony</translation>
    </message>
    <message>
        <source>Open preset</source>
        <translation>Otwórz szablon</translation>
    </message>
    <message>
        <source>Save preset</source>
        <translation>Zapisz szablon</translation>
    </message>
</context>
<context>
    <name>TSensorsPage</name>
    <message>
        <source>Sensors</source>
        <translation>Czujniki</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Clear chart</source>
        <translation>Wyczyść wykres</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>Odczytaj</translation>
    </message>
    <message>
        <source>Get values</source>
        <translation>Odczytaj wartości</translation>
    </message>
    <message>
        <source>Poll</source>
        <translation>Odpytuj</translation>
    </message>
    <message>
        <source>Poll sensors</source>
        <translation>Odpytuj czujniki</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Stop polling</source>
        <translation>Zatrzymaj odpytywanie</translation>
    </message>
    <message>
        <source>Error opening file!</source>
        <translation>Błąd otwarcia pliku!</translation>
    </message>
</context>
<context>
    <name>TSettingsPage</name>
    <message>
        <source>Gas settings</source>
        <translation>Ustawienia gazów</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>Jednostka</translation>
    </message>
    <message>
        <source>Alarm1</source>
        <translation>Alarm 1</translation>
    </message>
    <message>
        <source>Alarm2</source>
        <translation>Alarm 2</translation>
    </message>
    <message>
        <source>Zero Level</source>
        <translation>Poziom zera</translation>
    </message>
    <message>
        <source>Analog channels amp</source>
        <translation>Wzmocnienie kanałów analogowych</translation>
    </message>
    <message>
        <source>Zero Level Filter,ppm</source>
        <translation>Filtr poziomu zera, ppm</translation>
    </message>
    <message>
        <source>Max Threshold, ppm</source>
        <translation>Próg maks., ppm</translation>
    </message>
    <message>
        <source>#1: CO</source>
        <translation>#1: CO</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Wyłączony</translation>
    </message>
    <message>
        <source>Measuring range</source>
        <translation>Zakres pomiarowy</translation>
    </message>
    <message>
        <source>#2: O2   &amp;&amp; Chem2</source>
        <translation>#2: O2   &amp;&amp; Chem2</translation>
    </message>
    <message>
        <source>#3: CO2 &amp;&amp; Chem3</source>
        <translation>#3: CO2 &amp;&amp; Chem3</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Napięcie odniesienia</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Wzmacniacz</translation>
    </message>
    <message>
        <source>Bias:</source>
        <translation>Polaryzacja:</translation>
    </message>
    <message>
        <source>Bias</source>
        <translation>Polaryzacja</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Ujemna</translation>
    </message>
    <message>
        <source>#4: CH4 &amp;&amp; Chem4</source>
        <translation>#4: CH4 &amp;&amp; Chem4</translation>
    </message>
    <message>
        <source>#5: H2S</source>
        <translation>#5: H2S</translation>
    </message>
    <message>
        <source>CO-H2S Sensor Installed</source>
        <translation>Zainstalowany czujnik CO-H2S</translation>
    </message>
    <message>
        <source>Sensor Auto Zero</source>
        <translation>Automatyczne zerowanie czujników</translation>
    </message>
    <message>
        <source>Startup Delay:</source>
        <translation>Opóźnienie startu:</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ustaw</translation>
    </message>
    <message>
        <source>Write the gas settings to the detector</source>
        <translation>Zapisz ustawienia gazów w detektorze</translation>
    </message>
    <message>
        <source>Manufacturing</source>
        <translation>Produkcja</translation>
    </message>
    <message>
        <source>Log interval, sec.:</source>
        <translation>Interwał zapisu, s:</translation>
    </message>
    <message>
        <source>Set log interval</source>
        <translation>Ustaw interwał zapisu</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Język:</translation>
    </message>
    <message>
        <source>Set language</source>
        <translation>Ustaw język</translation>
    </message>
    <message>
        <source>№ device:</source>
        <translation>Nr urządzenia:</translation>
    </message>
    <message>
        <source>Set device number</source>
        <translation>Ustaw numer urządzenia</translation>
    </message>
    <message>
        <source>Date/Time:</source>
        <translation>Data/czas:</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Ustaw czas</translation>
    </message>
    <message>
        <source>Beep off</source>
        <translation>Dźwięk wyłączony</translation>
    </message>
    <message>
        <source>Pump</source>
        <translation>Pompa</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debugowanie</translation>
    </message>
    <message>
        <source>Display Model 2</source>
        <translation>Wyświetlacz model 2</translation>
    </message>
    <message>
        <source>Motion detect</source>
        <translation>Wykrywanie ruchu</translation>
    </message>
    <message>
        <source>Block value O2</source>
        <translation>Blokada wartości O2</translation>
    </message>
    <message>
        <source>Hide clock</source>
        <translation>Ukryj zegar</translation>
    </message>
    <message>
        <source>Hide temperature</source>
        <translation>Ukryj temperaturę</translation>
    </message>
    <message>
        <source>Set Battery Capacity 1850mAh</source>
        <translation>Ustaw pojemność akumulatora 1850 mAh</translation>
    </message>
    <message>
        <source>Set system flags</source>
        <translation>Ustaw flagi systemowe</translation>
    </message>
    <message>
        <source> Device info</source>
        <translation> Informacje o urządzeniu</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source> FW version:</source>
        <translation> Wersja FW:</translation>
    </message>
    <message>
        <source>Product. year:</source>
        <translation>Rok prod.:</translation>
    </message>
    <message>
        <source>Current password:</source>
        <translation>Bieżące hasło:</translation>
    </message>
    <message>
        <source>Production date</source>
        <translation>Data produkcji</translation>
    </message>
    <message>
        <source>Current: </source>
        <translation>Bieżąca: </translation>
    </message>
    <message>
        <source>Set production date</source>
        <translation>Ustaw datę produkcji</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Restart the detector</source>
        <translation>Uruchom ponownie detektor</translation>
    </message>
</context>
<context>
    <name>TSimulationGroup</name>
    <message>
        <source>Simulation</source>
        <translation>Symulacja</translation>
    </message>
    <message>
        <source>Gas</source>
        <translation>Gaz</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>Jednostka</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Stężenie</translation>
    </message>
    <message>
        <source>H2S</source>
        <translation>H2S</translation>
    </message>
    <message>
        <source>On / Off simulation</source>
        <translation>Wł. / wył. symulacji</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Włączony</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ustaw</translation>
    </message>
</context>
<context>
    <name>kvt::CalibrationSession</name>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Not ready</source>
        <translation>Nie gotowy</translation>
    </message>
    <message>
        <source>№ 1: CO</source>
        <translation>Nr 1: CO</translation>
    </message>
    <message>
        <source>№ 2: O2</source>
        <translation>Nr 2: O2</translation>
    </message>
    <message>
        <source>№ 3: CO2</source>
        <translation>Nr 3: CO2</translation>
    </message>
    <message>
        <source>№ 4: CH4</source>
        <translation>Nr 4: CH4</translation>
    </message>
    <message>
        <source>№ 5: H2S</source>
        <translation>Nr 5: H2S</translation>
    </message>
    <message>
        <source>Turn on the gas supply of channel №</source>
        <translation>Włącz dopływ gazu do kanału nr</translation>
    </message>
    <message>
        <source>and press Ok.</source>
        <translation>i naciśnij OK.</translation>
    </message>
    <message>
        <source>Read error</source>
        <translation>Błąd odczytu</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Gotowe</translation>
    </message>
    <message>
        <source>Set Zero</source>
        <translation>Ustaw zero</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Kalibruj</translation>
    </message>
    <message>
        <source>Update data</source>
        <translation>Aktualizacja danych</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>Span</source>
        <translation>Czułość</translation>
    </message>
</context>
<context>
    <name>kvt::DatalogDownload</name>
    <message>
        <source>Error opening file!</source>
        <translation>Błąd otwarcia pliku!</translation>
    </message>
    <message>
        <source>Download failed: the detector cannot be reached.</source>
        <translation>Pobieranie nie powiodło się: brak połączenia z detektorem.</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Anulowano</translation>
    </message>
    <message>
        <source>Clear FLASH with datalog?</source>
        <translation>Wymazać pamięć FLASH z dziennikiem?</translation>
    </message>
    <message>
        <source>Error writing file!</source>
        <translation>Błąd zapisu pliku!</translation>
    </message>
    <message numerus="yes">
        <source>%n block(s) of the log arrived incomplete; their missing bytes are stored as erased.</source>
        <translation>
            <numerusform>%n blok dziennika dotarł niekompletny; jego brakujące bajty zapisano jako wymazane.</numerusform>
            <numerusform>%n bloki dziennika dotarły niekompletne; ich brakujące bajty zapisano jako wymazane.</numerusform>
            <numerusform>%n bloków dziennika dotarło niekompletnych; ich brakujące bajty zapisano jako wymazane.</numerusform>
        </translation>
    </message>
    <message>
        <source>Download stopped: no answer from the detector.</source>
        <translation>Pobieranie przerwane: brak odpowiedzi detektora.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Pobieranie</translation>
    </message>
    <message>
        <source>Download stopped: the detector was disconnected. No file was kept.</source>
        <translation>Pobieranie przerwane: detektor został odłączony. Nie zapisano pliku.</translation>
    </message>
    <message>
        <source>Download failed: a block of the log was lost on the way. Please download again.</source>
        <translation>Pobieranie nie powiodło się: blok rejestru zaginął w transmisji. Pobierz ponownie.</translation>
    </message>
</context>
<context>
    <name>kvt::DebugSensorPoll</name>
    <message>
        <source>Press, Pa</source>
        <translation>Ciśn., Pa</translation>
    </message>
    <message>
        <source>Temp, C</source>
        <translation>Temp., C</translation>
    </message>
    <message>
        <source>Poll period: </source>
        <translation>Okres odpytywania: </translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>CO</source>
        <translation>CO</translation>
    </message>
    <message>
        <source>O2</source>
        <translation>O2</translation>
    </message>
    <message>
        <source>CO2</source>
        <translation>CO2</translation>
    </message>
    <message>
        <source>CH4</source>
        <translation>CH4</translation>
    </message>
    <message>
        <source>H2S</source>
        <translation>H2S</translation>
    </message>
    <message>
        <source>V. Temp</source>
        <translation>U. Temp</translation>
    </message>
    <message>
        <source>V. CO</source>
        <translation>U. CO</translation>
    </message>
    <message>
        <source>V. O2</source>
        <translation>U. O2</translation>
    </message>
    <message>
        <source>V.CHEM3</source>
        <translation>U.CHEM3</translation>
    </message>
    <message>
        <source>V.CHEM4</source>
        <translation>U.CHEM4</translation>
    </message>
    <message>
        <source>V.H2S</source>
        <translation>U.H2S</translation>
    </message>
</context>
<context>
    <name>kvt::DevicePresetBinder</name>
    <message>
        <source>Presets</source>
        <translation>Szablony</translation>
    </message>
    <message>
        <source>Open preset</source>
        <translation>Otwórz szablon</translation>
    </message>
    <message>
        <source>Save preset</source>
        <translation>Zapisz szablon</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 już istnieje.
Czy chcesz go zastąpić?</translation>
    </message>
</context>
<context>
    <name>kvt::MetrologyBinder</name>
    <message>
        <source>Error!</source>
        <translation>Błąd!</translation>
    </message>
</context>
<context>
    <name>kvt::MipexTerminalLogic</name>
    <message>
        <source>Command:</source>
        <translation>Polecenie:</translation>
    </message>
    <message>
        <source>Period, ms:</source>
        <translation>Okres, ms:</translation>
    </message>
    <message>
        <source>ch.CH4</source>
        <translation>kan.CH4</translation>
    </message>
    <message>
        <source>ch.CO2</source>
        <translation>kan.CO2</translation>
    </message>
    <message>
        <source>+&apos;\r&apos;</source>
        <translation>+&apos;\r&apos;</translation>
    </message>
    <message>
        <source>+&apos;\n&apos;</source>
        <translation>+&apos;\n&apos;</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Wyślij</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>brak odpowiedzi</translation>
    </message>
    <message>
        <source>Error opening file!</source>
        <translation>Błąd otwarcia pliku!</translation>
    </message>
    <message>
        <source>Error writing file!</source>
        <translation>Błąd zapisu pliku!</translation>
    </message>
</context>
<context>
    <name>kvt::history</name>
    <message>
        <source>Zero</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>Span</source>
        <translation>Czułość</translation>
    </message>
    <message>
        <source>Not calibrated (skipped)</source>
        <translation>Nie skalibrowano (pominięto)</translation>
    </message>
    <message>
        <source>Not calibrated (off)</source>
        <translation>Nie skalibrowano (wyłączony)</translation>
    </message>
    <message>
        <source>Fail (error)</source>
        <translation>Negatywny (błąd)</translation>
    </message>
    <message>
        <source>Fail (%1)</source>
        <translation>Negatywny (%1)</translation>
    </message>
    <message>
        <source>Fail (no reading)</source>
        <translation>Negatywny (brak odczytu)</translation>
    </message>
    <message>
        <source>Fail (no reference)</source>
        <translation>Negatywny (brak wartości wzorcowej)</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Pozytywny</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Negatywny</translation>
    </message>
</context>
<context>
    <name>kvt::history::CertificateContent</name>
    <message>
        <source>Calibration certificate</source>
        <translation>Świadectwo kalibracji</translation>
    </message>
    <message>
        <source>Tolerance: span ±%1 % of the reference, zero ±%2 display step(s).</source>
        <translation>Tolerancja: czułość ±%1 % wartości wzorcowej, zero ±%2 (w działkach wskazania).</translation>
    </message>
    <message>
        <source>No channel calibrated</source>
        <translation>Nie skalibrowano żadnego kanału</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Pozytywny</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Negatywny</translation>
    </message>
</context>
<context>
    <name>kvt::history::HistoryDetectorsModel</name>
    <message>
        <source>Number</source>
        <translation>Numer</translation>
    </message>
    <message>
        <source>CPU id</source>
        <translation>ID procesora</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Sprzęt</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Oprogramowanie</translation>
    </message>
    <message>
        <source>Last calibration</source>
        <translation>Ostatnia kalibracja</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>Termin kalibracji</translation>
    </message>
    <message>
        <source>Last download</source>
        <translation>Ostatnie pobranie</translation>
    </message>
</context>
<context>
    <name>kvt::history::HistoryEventsModel</name>
    <message>
        <source>Detector seen</source>
        <translation>Wykrycie detektora</translation>
    </message>
    <message>
        <source>Settings written</source>
        <translation>Zapis ustawień</translation>
    </message>
    <message>
        <source>Datalog download</source>
        <translation>Pobranie dziennika</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Aktualizacja oprogramowania</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibracja</translation>
    </message>
    <message>
        <source>Production upload</source>
        <translation>Wgranie szablonu produkcyjnego</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Zdarzenie</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Opis</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Stanowisko</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The demo cradles could not be started: %1</source>
        <translation>Nie udało się uruchomić demonstracyjnych stacji dokujących: %1</translation>
    </message>
</context>
</TS>
