<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>BatteryRecord</name>
    <message>
        <source>Charge Termination Flag. Set to 1 when ( VOLT &gt; VCHG ) AND ( 0 &lt; IAVG &lt; IMIN ) continuously for a period between two IAVG register updates ( 28s to 56s ). Cleared to 0 when RARC &lt; 90%</source>
        <translation>Флаг завершения заряда. Устанавливается в 1, когда ( VOLT &gt; VCHG ) AND ( 0 &lt; IAVG &lt; IMIN ) непрерывно в течение периода между двумя обновлениями регистра IAVG ( от 28 с до 56 с ). Сбрасывается в 0, когда RARC &lt; 90%</translation>
    </message>
    <message>
        <source>Active Empty Flag. Set to 1 when VOLT &lt; VAE. Cleared to 0 when RARC &gt; 5%</source>
        <translation>Флаг разряда под нагрузкой. Устанавливается в 1, когда VOLT &lt; VAE. Сбрасывается в 0, когда RARC &gt; 5%</translation>
    </message>
    <message>
        <source>Standby Empty Flag. Set to 1 when RSRC &lt; 10%. Cleared to 0 when RSRC &gt; 15%</source>
        <translation>Флаг разряда в режиме ожидания. Устанавливается в 1, когда RSRC &lt; 10%. Сбрасывается в 0, когда RSRC &gt; 15%</translation>
    </message>
    <message>
        <source>Learn Flag – When set to 1, a charge cycle can be used to learn battery capacity.</source>
        <translation>Флаг обучения – при значении 1 цикл заряда может использоваться для определения емкости батареи.</translation>
    </message>
    <message>
        <source>Under-Voltage Flag</source>
        <translation>Флаг пониженного напряжения</translation>
    </message>
    <message>
        <source>Power-On Reset Flag</source>
        <translation>Флаг сброса при включении питания</translation>
    </message>
    <message>
        <source>Batt Empty</source>
        <translation>Батарея разряжена</translation>
    </message>
    <message>
        <source>Batt Low</source>
        <translation>Батарея слабая</translation>
    </message>
    <message>
        <source>Discharge</source>
        <translation>Разряд</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Заряд</translation>
    </message>
    <message>
        <source>Charge done</source>
        <translation>Заряд завершен</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Не определено</translation>
    </message>
</context>
<context>
    <name>CertificateBatch</name>
    <message>
        <source>№ %1: %2</source>
        <translation>№ %1: %2</translation>
    </message>
    <message>
        <source>not written</source>
        <translation>не записан</translation>
    </message>
    <message>
        <source>Certificates written: %1</source>
        <translation>Записано сертификатов: %1</translation>
    </message>
    <message>
        <source>not written: %1</source>
        <translation>не записаны: %1</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Set system flags:</source>
        <translation>Установка системных флагов:</translation>
    </message>
    <message>
        <source>Set num:</source>
        <translation>Установка номера:</translation>
    </message>
    <message>
        <source>Set gas settings:</source>
        <translation>Установка настроек газов:</translation>
    </message>
    <message>
        <source>Set coefficients CO:</source>
        <translation>Установка коэффициентов CO:</translation>
    </message>
    <message>
        <source>Set coefficients O2:</source>
        <translation>Установка коэффициентов O2:</translation>
    </message>
    <message>
        <source>Set time:</source>
        <translation>Установка времени:</translation>
    </message>
    <message>
        <source>Datalog erase:</source>
        <translation>Стирание журнала:</translation>
    </message>
    <message>
        <source>Set coefficients CHEM2:</source>
        <translation>Установка коэффициентов CHEM2:</translation>
    </message>
    <message>
        <source>Set manuf. date:</source>
        <translation>Установка даты изгот.:</translation>
    </message>
    <message>
        <source>Set language:</source>
        <translation>Установка языка:</translation>
    </message>
    <message>
        <source>Set period:</source>
        <translation>Установка интервала:</translation>
    </message>
    <message>
        <source>Set coefficients H2S:</source>
        <translation>Установка коэффициентов H2S:</translation>
    </message>
    <message>
        <source>Set coefficients CHEM3:</source>
        <translation>Установка коэффициентов CHEM3:</translation>
    </message>
    <message>
        <source>Reboot:</source>
        <translation>Перезагрузка:</translation>
    </message>
    <message>
        <source>Set coefficients CHEM4:</source>
        <translation>Установка коэффициентов CHEM4:</translation>
    </message>
    <message>
        <source>Set concentration:</source>
        <translation>Установка концентрации:</translation>
    </message>
    <message>
        <source>Set multiplier:</source>
        <translation>Установка множителя:</translation>
    </message>
    <message>
        <source>Set power settings:</source>
        <translation>Установка настроек питания:</translation>
    </message>
    <message>
        <source>Set coefficients CH4:</source>
        <translation>Установка коэффициентов CH4:</translation>
    </message>
    <message>
        <source>Set coefficients C3H8:</source>
        <translation>Установка коэффициентов C3H8:</translation>
    </message>
    <message>
        <source>Set coefficients SCALE:</source>
        <translation>Установка коэффициентов SCALE:</translation>
    </message>
    <message>
        <source> OK.</source>
        <translation> OK.</translation>
    </message>
    <message>
        <source> Error!</source>
        <translation> Ошибка!</translation>
    </message>
    <message>
        <source>Charge fail</source>
        <translation>Ошибка заряда</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Заряд</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ERROR: Unknown command!</source>
        <translation>ОШИБКА: неизвестная команда!</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Ошибка!</translation>
    </message>
</context>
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
    <name>CradleTable</name>
    <message>
        <source>Cannot open the cradle</source>
        <translation>Не удалось открыть подставку</translation>
    </message>
    <message>
        <source>The cradle could not be opened.</source>
        <translation>Не удалось открыть подставку.</translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Device number</source>
        <translation>Номер прибора</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
</context>
<context>
    <name>CrossFile</name>
    <message>
        <source>The file is not a readable cross file: %1 (line %2, column %3).</source>
        <translation>Файл не является читаемым файлом перекрестной чувствительности: %1 (строка %2, столбец %3).</translation>
    </message>
    <message>
        <source>The file is not a readable cross file: it holds no XML element.</source>
        <translation>Файл не является читаемым файлом перекрестной чувствительности: в нем нет ни одного элемента XML.</translation>
    </message>
    <message>
        <source>The cell %1 of %2 holds a character that cannot be saved.</source>
        <translation>Ячейка %1 в %2 содержит символ, который невозможно сохранить.</translation>
    </message>
    <message>
        <source>Error opening file!</source>
        <translation>Ошибка открытия файла!</translation>
    </message>
    <message>
        <source>The cross file has no section %1.</source>
        <translation>В файле перекрестной чувствительности нет раздела %1.</translation>
    </message>
    <message>
        <source>The section %1 of the cross file has no element %2.</source>
        <translation>В разделе %1 файла перекрестной чувствительности нет элемента %2.</translation>
    </message>
</context>
<context>
    <name>CrossSettingsLogic</name>
    <message>
        <source>Conversion error!</source>
        <translation>Ошибка преобразования!</translation>
    </message>
</context>
<context>
    <name>DatalogLoader</name>
    <message>
        <source>Error opening file!</source>
        <translation>Ошибка открытия файла!</translation>
    </message>
    <message>
        <source>The file is too large!</source>
        <translation>Файл слишком большой!</translation>
    </message>
</context>
<context>
    <name>DemoCradles</name>
    <message>
        <source>Cannot create a folder for the demo cradles.</source>
        <translation>Не удалось создать папку для демонстрационных подставок.</translation>
    </message>
</context>
<context>
    <name>DeviceSession</name>
    <message>
        <source>№: </source>
        <translation>№: </translation>
    </message>
    <message>
        <source>Current version of Ardivon Tool support only devices with firmware version from 3.02!</source>
        <translation>Данная версия Ardivon Tool поддерживает только приборы с прошивкой версии 3.02 и выше!</translation>
    </message>
</context>
<context>
    <name>FrontEnd</name>
    <message>
        <source>0.5 V</source>
        <translation>0.5 В</translation>
    </message>
    <message>
        <source>1.25 V</source>
        <translation>1.25 В</translation>
    </message>
    <message>
        <source>1.675 V</source>
        <translation>1.675 В</translation>
    </message>
    <message>
        <source>0 V</source>
        <translation>0 В</translation>
    </message>
    <message>
        <source>2.75k</source>
        <translation>2.75 кОм</translation>
    </message>
    <message>
        <source>3.5k</source>
        <translation>3.5 кОм</translation>
    </message>
    <message>
        <source>7k</source>
        <translation>7 кОм</translation>
    </message>
    <message>
        <source>14k</source>
        <translation>14 кОм</translation>
    </message>
    <message>
        <source>35k</source>
        <translation>35 кОм</translation>
    </message>
    <message>
        <source>120k</source>
        <translation>120 кОм</translation>
    </message>
    <message>
        <source>350k</source>
        <translation>350 кОм</translation>
    </message>
    <message>
        <source>External</source>
        <translation>Внешний</translation>
    </message>
</context>
<context>
    <name>Gas</name>
    <message>
        <source> (PID)</source>
        <translation> (ФИД)</translation>
    </message>
    <message>
        <source>Vol%</source>
        <translation>% об.</translation>
    </message>
    <message>
        <source>LEL</source>
        <translation>НКПР</translation>
    </message>
    <message>
        <source>ppm</source>
        <translation>ppm</translation>
    </message>
    <message>
        <source>mg/m3</source>
        <translation>мг/м3</translation>
    </message>
    <message>
        <source>C2H5OH (TLV)</source>
        <translation>C2H5OH (ПДК)</translation>
    </message>
    <message>
        <source>CH3OH (TLV)</source>
        <translation>CH3OH (ПДК)</translation>
    </message>
    <message>
        <source>C2H4 (TLV)</source>
        <translation>C2H4 (ПДК)</translation>
    </message>
    <message>
        <source>CH4 (100%Vol)</source>
        <translation>CH4 (100% об.)</translation>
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
        <translation>%1: значение не соответствует настройкам прибора; допустимо от %2 до %3.</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включен</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключен</translation>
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
        <translation>Отрицательное</translation>
    </message>
    <message>
        <source>Bias:</source>
        <translation>Смещение:</translation>
    </message>
    <message>
        <source>CO-H2S Sensor Installed</source>
        <translation>Установлен датчик CO-H2S</translation>
    </message>
    <message>
        <source>Sensor Auto Zero</source>
        <translation>Автообнуление датчиков</translation>
    </message>
    <message>
        <source>Startup Delay:</source>
        <translation>Задержка запуска:</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>Ед. изм.</translation>
    </message>
    <message>
        <source>Alarm1</source>
        <translation>Порог 1</translation>
    </message>
    <message>
        <source>Alarm2</source>
        <translation>Порог 2</translation>
    </message>
    <message>
        <source>Zero Level</source>
        <translation>Уровень нуля</translation>
    </message>
    <message>
        <source>Analog channels amp</source>
        <translation>Усиление аналоговых каналов</translation>
    </message>
    <message>
        <source>Zero Level Filter,ppm</source>
        <translation>Фильтр уровня нуля, ppm</translation>
    </message>
    <message>
        <source>Max Threshold, ppm</source>
        <translation>Макс. порог, ppm</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>#4: CH4 &amp;&amp; PID</source>
        <translation>#4: CH4 &amp;&amp; ФИД</translation>
    </message>
    <message>
        <source>Alarm2 threshold cannot be below Alarm1</source>
        <translation>Порог 2 не может быть ниже порога 1</translation>
    </message>
    <message>
        <source>Startup Delay</source>
        <translation>Задержка запуска</translation>
    </message>
    <message>
        <source>%1: no gas type is selected.</source>
        <translation>%1: не выбран тип газа.</translation>
    </message>
    <message>
        <source>Zero Level Filter</source>
        <translation>Фильтр уровня нуля</translation>
    </message>
    <message>
        <source>Max Threshold</source>
        <translation>Макс. порог</translation>
    </message>
</context>
<context>
    <name>HistoryRecorder</name>
    <message>
        <source>History not recorded: %1</source>
        <translation>История не записана: %1</translation>
    </message>
</context>
<context>
    <name>HistorySettingsDialog</name>
    <message>
        <source>History settings</source>
        <translation>Настройки истории</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Организация:</translation>
    </message>
    <message>
        <source>Station:</source>
        <translation>Рабочее место:</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Оператор:</translation>
    </message>
    <message>
        <source>Span tolerance, ± % of the reference:</source>
        <translation>Допуск чувствительности, ± % от эталонного значения:</translation>
    </message>
    <message>
        <source>Zero tolerance, ± display steps:</source>
        <translation>Допуск нуля, ± ед. младшего разряда:</translation>
    </message>
    <message>
        <source>Calibration due after, days:</source>
        <translation>Интервал калибровки, дней:</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>The history database %1 is a folder.</source>
        <translation>База данных истории %1 является папкой.</translation>
    </message>
    <message>
        <source>The folder %1 for the history database cannot be created.</source>
        <translation>Не удалось создать папку %1 для базы данных истории.</translation>
    </message>
    <message>
        <source>The database driver %1 is not installed.</source>
        <translation>Драйвер базы данных %1 не установлен.</translation>
    </message>
    <message>
        <source>The history database %1 cannot be opened.</source>
        <translation>Не удалось открыть базу данных истории %1.</translation>
    </message>
    <message>
        <source>The schema version of the history database %1 cannot be read.</source>
        <translation>Не удалось прочитать версию схемы базы данных истории %1.</translation>
    </message>
    <message>
        <source>The history database %1 has schema version %2, but this program knows only versions up to %3. Use a newer program.</source>
        <translation>База данных истории %1 имеет схему версии %2, а эта программа знает только версии до %3. Используйте более новую версию программы.</translation>
    </message>
    <message>
        <source>The history database %1 cannot be brought up to date.</source>
        <translation>Не удалось обновить базу данных истории %1.</translation>
    </message>
    <message>
        <source>The event cannot be written to the history database %1.</source>
        <translation>Не удалось записать событие в базу данных истории %1.</translation>
    </message>
    <message>
        <source>The history cannot be read from %1.</source>
        <translation>Не удалось прочитать историю из %1.</translation>
    </message>
    <message>
        <source>The history database is not open.</source>
        <translation>База данных истории не открыта.</translation>
    </message>
    <message>
        <source>The history database %1 is not up to date.</source>
        <translation>База данных истории %1 устарела.</translation>
    </message>
</context>
<context>
    <name>HistoryUrl</name>
    <message>
        <source>The port in the database address is not a number from 1 to 65535.</source>
        <translation>Порт в адресе базы данных не является числом от 1 до 65535.</translation>
    </message>
    <message>
        <source>The database address has an invalid value for %1.</source>
        <translation>Адрес базы данных содержит недопустимое значение параметра %1.</translation>
    </message>
    <message>
        <source>The database address has an unknown parameter: %1.</source>
        <translation>Адрес базы данных содержит неизвестный параметр: %1.</translation>
    </message>
    <message>
        <source>The database address names no database.</source>
        <translation>В адресе базы данных не указана база.</translation>
    </message>
    <message>
        <source>Unknown kind of database: %1</source>
        <translation>Неизвестный тип базы данных: %1</translation>
    </message>
    <message>
        <source>The database address names no file.</source>
        <translation>В адресе базы данных не указан файл.</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>History</source>
        <translation>История</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Номер:</translation>
    </message>
    <message>
        <source>any</source>
        <translation>любой</translation>
    </message>
    <message>
        <source>Seen</source>
        <translation>Обнаружен</translation>
    </message>
    <message>
        <source>since</source>
        <translation>с</translation>
    </message>
    <message>
        <source>until</source>
        <translation>по</translation>
    </message>
    <message>
        <source>Detectors</source>
        <translation>Приборы</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>События</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Обновить</translation>
    </message>
    <message>
        <source>Read the history again</source>
        <translation>Перечитать историю</translation>
    </message>
    <message>
        <source>&amp;Export CSV…</source>
        <translation>&amp;Экспорт CSV…</translation>
    </message>
    <message>
        <source>Save the rows of the table last used as a CSV file</source>
        <translation>Сохранить строки последней использованной таблицы в файл CSV</translation>
    </message>
    <message>
        <source>&amp;Certificate…</source>
        <translation>&amp;Сертификат…</translation>
    </message>
    <message>
        <source>Write the calibration certificate of the selected calibration</source>
        <translation>Записать сертификат калибровки для выбранной калибровки</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>&amp;Настройки…</translation>
    </message>
    <message>
        <source>Company, station, operator and certificate tolerances</source>
        <translation>Организация, рабочее место, оператор и допуски сертификата</translation>
    </message>
    <message>
        <source>No history database is set.</source>
        <translation>База данных истории не задана.</translation>
    </message>
    <message>
        <source>The history database cannot be opened.</source>
        <translation>Не удалось открыть базу данных истории.</translation>
    </message>
    <message>
        <source>Events of detector № %1</source>
        <translation>События прибора № %1</translation>
    </message>
    <message>
        <source>The history could not be read: %1</source>
        <translation>Не удалось прочитать историю: %1</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Экспорт CSV</translation>
    </message>
    <message>
        <source>CSV-Table|*.csv</source>
        <translation>Таблица CSV|*.csv</translation>
    </message>
    <message>
        <source>Error writing file!</source>
        <translation>Ошибка записи файла!</translation>
    </message>
    <message>
        <source>Rows exported: %1 (%2)</source>
        <translation>Экспортировано строк: %1 (%2)</translation>
    </message>
    <message>
        <source>The history holds no results of this calibration.</source>
        <translation>В истории нет результатов этой калибровки.</translation>
    </message>
    <message>
        <source>The certificate was not written.</source>
        <translation>Сертификат не записан.</translation>
    </message>
    <message>
        <source>The certificate could not be written.</source>
        <translation>Не удалось записать сертификат.</translation>
    </message>
    <message>
        <source>Certificate written: %1</source>
        <translation>Сертификат записан: %1</translation>
    </message>
    <message>
        <source>The certificate was written to
%1

Open it?</source>
        <translation>Сертификат записан в
%1

Открыть его?</translation>
    </message>
    <message>
        <source>The datalog file of this download is not there any more:</source>
        <translation>Файл журнала этого считывания больше не существует:</translation>
    </message>
</context>
<context>
    <name>LogColumns</name>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>События</translation>
    </message>
    <message>
        <source>Temp C</source>
        <translation>Темп. °C</translation>
    </message>
    <message>
        <source>Press kPa</source>
        <translation>Давл. кПа</translation>
    </message>
    <message>
        <source>CH4 %vol</source>
        <translation>CH4 % об.</translation>
    </message>
    <message>
        <source>CO2 %vol</source>
        <translation>CO2 % об.</translation>
    </message>
    <message>
        <source>CO ppm</source>
        <translation>CO ppm</translation>
    </message>
    <message>
        <source>O2 %vol</source>
        <translation>O2 % об.</translation>
    </message>
    <message>
        <source>H2S ppm</source>
        <translation>H2S ppm</translation>
    </message>
    <message>
        <source>State CH4</source>
        <translation>Сост. CH4</translation>
    </message>
    <message>
        <source>State CO2</source>
        <translation>Сост. CO2</translation>
    </message>
    <message>
        <source>Work time</source>
        <translation>Время работы</translation>
    </message>
    <message>
        <source>V</source>
        <translation>U, В</translation>
    </message>
    <message>
        <source>Cap</source>
        <translation>Емк.</translation>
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
        <translation>(Все)</translation>
    </message>
</context>
<context>
    <name>LogEventGroups</name>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Battery empty</source>
        <translation>Батарея разряжена</translation>
    </message>
    <message>
        <source>Change from PC</source>
        <translation>Изменение с ПК</translation>
    </message>
    <message>
        <source>Flashlight</source>
        <translation>Фонарь</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Установка времени</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Заряд</translation>
    </message>
    <message>
        <source>Power ON/OFF</source>
        <translation>Вкл./выкл. питания</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Разблокировка</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>Changing password</source>
        <translation>Смена пароля</translation>
    </message>
    <message>
        <source>Setting menu</source>
        <translation>Меню настроек</translation>
    </message>
    <message>
        <source>Connecting to PC</source>
        <translation>Подключение к ПК</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Changing range</source>
        <translation>Смена диапазона</translation>
    </message>
    <message>
        <source>Changing alarms</source>
        <translation>Изменение порогов</translation>
    </message>
    <message>
        <source>Pump</source>
        <translation>Насос</translation>
    </message>
    <message>
        <source>Log erased</source>
        <translation>Журнал стерт</translation>
    </message>
</context>
<context>
    <name>LogMarks</name>
    <message>
        <source>Mark: </source>
        <translation>Метки: </translation>
    </message>
</context>
<context>
    <name>LogRecordDecoder</name>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Battery empty</source>
        <translation>Батарея разряжена</translation>
    </message>
    <message>
        <source>Change settings</source>
        <translation>Изменение настроек</translation>
    </message>
    <message>
        <source>Flashlight ON</source>
        <translation>Фонарь вкл.</translation>
    </message>
    <message>
        <source>Flashlight OFF</source>
        <translation>Фонарь выкл.</translation>
    </message>
    <message>
        <source>Setting the time</source>
        <translation>Установка времени</translation>
    </message>
    <message>
        <source>Charge start</source>
        <translation>Начало заряда</translation>
    </message>
    <message>
        <source>Charge done</source>
        <translation>Заряд завершен</translation>
    </message>
    <message>
        <source>Charge break</source>
        <translation>Заряд прерван</translation>
    </message>
    <message>
        <source>Switching on</source>
        <translation>Включение</translation>
    </message>
    <message>
        <source>Switching off</source>
        <translation>Выключение</translation>
    </message>
    <message>
        <source>Unlocking device</source>
        <translation>Разблокировка прибора</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>Changing the password</source>
        <translation>Смена пароля</translation>
    </message>
    <message>
        <source>Setting menu</source>
        <translation>Меню настроек</translation>
    </message>
    <message>
        <source>Connecting to a PC</source>
        <translation>Подключение к ПК</translation>
    </message>
    <message>
        <source>Calibration CH4</source>
        <translation>Калибровка CH4</translation>
    </message>
    <message>
        <source>Calibration CO2</source>
        <translation>Калибровка CO2</translation>
    </message>
    <message>
        <source>Calibration CO</source>
        <translation>Калибровка CO</translation>
    </message>
    <message>
        <source>Calibration O2</source>
        <translation>Калибровка O2</translation>
    </message>
    <message>
        <source>Change range</source>
        <translation>Смена диапазона</translation>
    </message>
    <message>
        <source>Change alarm CH4</source>
        <translation>Изменение порога CH4</translation>
    </message>
    <message>
        <source>Change alarm CO2</source>
        <translation>Изменение порога CO2</translation>
    </message>
    <message>
        <source>Change alarm CO</source>
        <translation>Изменение порога CO</translation>
    </message>
    <message>
        <source>Change alarm O2</source>
        <translation>Изменение порога O2</translation>
    </message>
    <message>
        <source>Change alarm H2S</source>
        <translation>Изменение порога H2S</translation>
    </message>
    <message>
        <source>Calibration H2S</source>
        <translation>Калибровка H2S</translation>
    </message>
    <message>
        <source>Sensors Zero Changed</source>
        <translation>Изменение нуля датчиков</translation>
    </message>
    <message>
        <source>Pump ON</source>
        <translation>Насос вкл.</translation>
    </message>
    <message>
        <source>Pump OFF</source>
        <translation>Насос выкл.</translation>
    </message>
    <message>
        <source>Log erased</source>
        <translation>Журнал стерт</translation>
    </message>
    <message>
        <source>Pressure compensation</source>
        <translation>Компенсация давления</translation>
    </message>
    <message>
        <source>Self-test </source>
        <translation>Самотест </translation>
    </message>
    <message>
        <source>Sharp change </source>
        <translation>Резкое изменение </translation>
    </message>
    <message>
        <source>Levels below </source>
        <translation>Уровень ниже </translation>
    </message>
    <message>
        <source>Non-static mode </source>
        <translation>Нестатический режим </translation>
    </message>
    <message>
        <source>Dynamic mode </source>
        <translation>Динамический режим </translation>
    </message>
    <message>
        <source>The sharp drop </source>
        <translation>Резкое падение </translation>
    </message>
    <message>
        <source>Exceeding the boundaries </source>
        <translation>Выход за границы </translation>
    </message>
    <message>
        <source>Failure </source>
        <translation>Отказ </translation>
    </message>
    <message>
        <source> Cap: </source>
        <translation> Емк.: </translation>
    </message>
    <message>
        <source>   Volt: </source>
        <translation>   Напр.: </translation>
    </message>
    <message>
        <source>   Time: </source>
        <translation>   Время: </translation>
    </message>
    <message>
        <source>Meas: </source>
        <translation>Изм.: </translation>
    </message>
    <message>
        <source>  Point: </source>
        <translation>  Точка: </translation>
    </message>
    <message>
        <source>  OK</source>
        <translation>  OK</translation>
    </message>
    <message>
        <source>  Error!</source>
        <translation>  Ошибка!</translation>
    </message>
    <message>
        <source>Old: </source>
        <translation>Было: </translation>
    </message>
    <message>
        <source>    New: </source>
        <translation>    Стало: </translation>
    </message>
    <message>
        <source>Warning alarm </source>
        <translation>Предупредительный порог </translation>
    </message>
    <message>
        <source>Danger alarm </source>
        <translation>Аварийный порог </translation>
    </message>
    <message>
        <source>Entered: </source>
        <translation>Введено: </translation>
    </message>
    <message>
        <source>DISABLED</source>
        <translation>ОТКЛЮЧЕН</translation>
    </message>
    <message>
        <source>New: </source>
        <translation>Новый: </translation>
    </message>
    <message>
        <source>Set range to LOW</source>
        <translation>Установлен НИЗКИЙ диапазон</translation>
    </message>
    <message>
        <source>Set range to HIGH</source>
        <translation>Установлен ВЫСОКИЙ диапазон</translation>
    </message>
    <message>
        <source>Change gas settings from PC</source>
        <translation>Изменение настроек газов с ПК</translation>
    </message>
    <message>
        <source>O2Diff=</source>
        <translation>Разность O2=</translation>
    </message>
    <message>
        <source>; COdiff=</source>
        <translation>; разность CO=</translation>
    </message>
    <message>
        <source>; H2Sdiff=</source>
        <translation>; разность H2S=</translation>
    </message>
    <message>
        <source>Diff = </source>
        <translation>Разность = </translation>
    </message>
</context>
<context>
    <name>ManufacturingLogic</name>
    <message>
        <source>%1 must lie between %2 and %3.</source>
        <translation>Значение «%1» должно быть в пределах от %2 до %3.</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Польский</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>№ device:</source>
        <translation>№ прибора:</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Перезагрузить</translation>
    </message>
    <message>
        <source>Production date</source>
        <translation>Дата изготовления</translation>
    </message>
    <message>
        <source>Set Battery Capacity 1850mAh</source>
        <translation>Задать емкость батареи 1850 мА·ч</translation>
    </message>
    <message>
        <source>Display Model 2</source>
        <translation>Дисплей модели 2</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Отладка</translation>
    </message>
    <message>
        <source>Pump</source>
        <translation>Насос</translation>
    </message>
    <message>
        <source>Beep off</source>
        <translation>Звук выключен</translation>
    </message>
    <message>
        <source>Block value O2</source>
        <translation>Блокировка значения O2</translation>
    </message>
    <message>
        <source>Motion detect</source>
        <translation>Обнаружение движения</translation>
    </message>
    <message>
        <source>Hide clock</source>
        <translation>Скрыть часы</translation>
    </message>
    <message>
        <source>Hide temperature</source>
        <translation>Скрыть температуру</translation>
    </message>
    <message>
        <source>Log interval</source>
        <translation>Интервал записи</translation>
    </message>
    <message>
        <source>Choose the detector&apos;s language first.</source>
        <translation>Сначала выберите язык прибора.</translation>
    </message>
    <message>
        <source>Device number</source>
        <translation>Номер прибора</translation>
    </message>
    <message>
        <source>The date and time do not fit the detector&apos;s clock.</source>
        <translation>Дата и время выходят за пределы диапазона часов прибора.</translation>
    </message>
    <message>
        <source>The date does not fit the detector&apos;s clock.</source>
        <translation>Дата выходит за пределы диапазона часов прибора.</translation>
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
    <name>MetrologyLogic</name>
    <message>
        <source>Sens.#1: Coef. CO</source>
        <translation>Датч.#1: Коэф. CO</translation>
    </message>
    <message>
        <source> Sens.#2: Coef. O2</source>
        <translation> Датч.#2: Коэф. O2</translation>
    </message>
    <message>
        <source> Sens.#3: Coef. CHEM3</source>
        <translation> Датч.#3: Коэф. CHEM3</translation>
    </message>
    <message>
        <source> Sens.#4: Coef. CHEM4</source>
        <translation> Датч.#4: Коэф. CHEM4</translation>
    </message>
    <message>
        <source>Sens.#5: Coef. H2S</source>
        <translation>Датч.#5: Коэф. H2S</translation>
    </message>
    <message>
        <source>Set CO</source>
        <translation>Установить CO</translation>
    </message>
    <message>
        <source>Set O2</source>
        <translation>Установить O2</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>Команда:</translation>
    </message>
    <message>
        <source>Answer:</source>
        <translation>Ответ:</translation>
    </message>
    <message>
        <source>Multiplier:</source>
        <translation>Множитель:</translation>
    </message>
    <message>
        <source>Set Mult</source>
        <translation>Установить множитель</translation>
    </message>
    <message>
        <source>Coef.</source>
        <translation>Коэф.</translation>
    </message>
    <message>
        <source>Sens.#1:</source>
        <translation>Датч.#1:</translation>
    </message>
    <message>
        <source>Sens.#2:</source>
        <translation>Датч.#2:</translation>
    </message>
    <message>
        <source>Sens.#4:</source>
        <translation>Датч.#4:</translation>
    </message>
    <message>
        <source>Sens.#3:</source>
        <translation>Датч.#3:</translation>
    </message>
    <message>
        <source> Mipex </source>
        <translation> Mipex </translation>
    </message>
    <message>
        <source>Cmd</source>
        <translation>Ком.</translation>
    </message>
    <message>
        <source>Send a command to the sensor CH4</source>
        <translation>Отправить команду датчику CH4</translation>
    </message>
    <message>
        <source>Send a command to the sensor CO2</source>
        <translation>Отправить команду датчику CO2</translation>
    </message>
    <message>
        <source>No such group: %1</source>
        <translation>Нет такой группы: %1</translation>
    </message>
    <message>
        <source>Conversion error!</source>
        <translation>Ошибка преобразования!</translation>
    </message>
    <message>
        <source>The multiplier must lie between 0 and 65.535.</source>
        <translation>Множитель должен быть в пределах от 0 до 65.535.</translation>
    </message>
</context>
<context>
    <name>PowerSettingsLogic</name>
    <message>
        <source>Vibro power, 0 - 100%</source>
        <translation>Мощность вибромотора, 0 - 100%</translation>
    </message>
    <message>
        <source>Sensor Press Disable</source>
        <translation>Отключить датчик давления</translation>
    </message>
    <message>
        <source>Sensor Accel Disable</source>
        <translation>Отключить акселерометр</translation>
    </message>
    <message>
        <source>CO AVG Enable</source>
        <translation>Включить усреднение CO</translation>
    </message>
    <message>
        <source>O2 Down Alarms</source>
        <translation>Пороги O2 на понижение</translation>
    </message>
    <message>
        <source>O2 Pressure Ignore</source>
        <translation>Игнорировать давление для O2</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>This detector has no power settings.</source>
        <translation>У этого прибора нет настроек питания.</translation>
    </message>
    <message>
        <source>Conversion error!</source>
        <translation>Ошибка преобразования!</translation>
    </message>
    <message>
        <source>Incorrect Vibro power value</source>
        <translation>Неверное значение мощности вибромотора</translation>
    </message>
</context>
<context>
    <name>PresetDocument</name>
    <message>
        <source>Elements are nested too deeply.</source>
        <translation>Слишком глубокая вложенность элементов.</translation>
    </message>
    <message>
        <source>The preset is not a readable XML document: %1 (line %2, column %3).</source>
        <translation>Шаблон не является читаемым документом XML: %1 (строка %2, столбец %3).</translation>
    </message>
    <message>
        <source>The preset holds no elements.</source>
        <translation>Шаблон не содержит элементов.</translation>
    </message>
    <message>
        <source>Error opening file!</source>
        <translation>Ошибка открытия файла!</translation>
    </message>
</context>
<context>
    <name>PresetForm</name>
    <message>
        <source>Alarm2 threshold cannot be below Alarm1</source>
        <translation>Порог 2 не может быть ниже порога 1</translation>
    </message>
    <message>
        <source>Set default CO coef. (COAF)</source>
        <translation>Установить коэф. CO по умолчанию (COAF)</translation>
    </message>
    <message>
        <source>Set default CO coef. (MV+4CO)</source>
        <translation>Установить коэф. CO по умолчанию (MV+4CO)</translation>
    </message>
    <message>
        <source>Set default CO coef. (MV+4DT)</source>
        <translation>Установить коэф. CO по умолчанию (MV+4DT)</translation>
    </message>
    <message>
        <source>Set default H2S coef.  (MV+4DT)</source>
        <translation>Установить коэф. H2S по умолчанию (MV+4DT)</translation>
    </message>
    <message>
        <source>Set default O2 coef. (4OXV)</source>
        <translation>Установить коэф. O2 по умолчанию (4OXV)</translation>
    </message>
    <message>
        <source>Set default O2 coef. (O2-A3)</source>
        <translation>Установить коэф. O2 по умолчанию (O2-A3)</translation>
    </message>
    <message>
        <source>Set default O2 coef. (S+4OX)</source>
        <translation>Установить коэф. O2 по умолчанию (S+4OX)</translation>
    </message>
    <message>
        <source>The detector&apos;s settings have not been read yet.</source>
        <translation>Настройки прибора еще не считаны.</translation>
    </message>
</context>
<context>
    <name>PresetReader</name>
    <message>
        <source>The preset has no section %1.</source>
        <translation>В шаблоне нет раздела %1.</translation>
    </message>
    <message>
        <source>The preset has no element %1 in section %2.</source>
        <translation>В шаблоне нет элемента %1 в разделе %2.</translation>
    </message>
    <message>
        <source>The element %1 in section %2 holds &quot;%3&quot;, which cannot be read.</source>
        <translation>Элемент %1 в разделе %2 содержит «%3», что невозможно прочитать.</translation>
    </message>
</context>
<context>
    <name>PresetUpload</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>%1: no answer</source>
        <translation>%1: нет ответа</translation>
    </message>
    <message>
        <source>the clock is out of range</source>
        <translation>часы вне диапазона</translation>
    </message>
    <message>
        <source>cannot send</source>
        <translation>не удалось отправить</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>отклонено</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <source>Set log period</source>
        <translation>Установка интервала записи</translation>
    </message>
    <message>
        <source>Set language</source>
        <translation>Установка языка</translation>
    </message>
    <message>
        <source>Set production date</source>
        <translation>Установка даты изготовления</translation>
    </message>
    <message>
        <source>Set device №</source>
        <translation>Установка № прибора</translation>
    </message>
    <message>
        <source>Set gas sensors</source>
        <translation>Установка датчиков газа</translation>
    </message>
    <message>
        <source>Set coef. O2</source>
        <translation>Установка коэф. O2</translation>
    </message>
    <message>
        <source>Set coef. CO</source>
        <translation>Установка коэф. CO</translation>
    </message>
    <message>
        <source>Set coef. H2S</source>
        <translation>Установка коэф. H2S</translation>
    </message>
    <message>
        <source>Set Coef. CHEM3</source>
        <translation>Установка коэф. CHEM3</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Установка времени</translation>
    </message>
    <message>
        <source>Clear log</source>
        <translation>Стирание журнала</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>abandoned</source>
        <translation>прервано</translation>
    </message>
</context>
<context>
    <name>PresetWriter</name>
    <message>
        <source>Cannot write the preset %1: %2</source>
        <translation>Не удалось записать шаблон %1: %2</translation>
    </message>
</context>
<context>
    <name>RemainingTime</name>
    <message>
        <source>%p% - %1 remaining</source>
        <translation>%p% - осталось %1</translation>
    </message>
</context>
<context>
    <name>SensorCommand</name>
    <message>
        <source>The command is longer than %1 characters.</source>
        <translation>Длина команды превышает %1 симв.</translation>
    </message>
    <message>
        <source>The command holds a character that cannot be sent: %1</source>
        <translation>Команда содержит символ, который нельзя отправить: %1</translation>
    </message>
</context>
<context>
    <name>SimulationLogic</name>
    <message>
        <source>Simulation</source>
        <translation>Имитация</translation>
    </message>
    <message>
        <source>Gas</source>
        <translation>Газ</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>Ед. изм.</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Концентрация</translation>
    </message>
    <message>
        <source>H2S</source>
        <translation>H2S</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включен</translation>
    </message>
    <message>
        <source>On / Off simulation</source>
        <translation>Вкл. / выкл. имитации</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>#%1: the concentration is out of range</source>
        <translation>#%1: концентрация вне диапазона</translation>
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
        <source>Usage: kvttool [--demo[=N]] [--help] [--version]
  --demo[=N]     work with N simulated cradles (default %1, at most %2)
  -h, --help     show this help and exit
  -v, --version  show the version of the program and its libraries and exit
</source>
        <translation>Использование: kvttool [--demo[=N]] [--help] [--version]
  --demo[=N]     работа с N имитируемыми подставками (по умолчанию %1, не более %2)
  -h, --help     показать эту справку и выйти
  -v, --version  показать версию программы и её библиотек и выйти
</translation>
    </message>
</context>
<context>
    <name>TCalbForm</name>
    <message>
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Concentration</source>
        <translation>Концентрация</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Ед. изм.</translation>
    </message>
    <message>
        <source>№ 0: Air</source>
        <translation>№ 0: воздух</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключен</translation>
    </message>
    <message>
        <source>№ 1: CO</source>
        <translation>№ 1: CO</translation>
    </message>
    <message>
        <source>№ 2: O2</source>
        <translation>№ 2: O2</translation>
    </message>
    <message>
        <source>№ 3: CO2</source>
        <translation>№ 3: CO2</translation>
    </message>
    <message>
        <source>№ 4: CH4</source>
        <translation>№ 4: CH4</translation>
    </message>
    <message>
        <source>№ 5: H2S</source>
        <translation>№ 5: H2S</translation>
    </message>
    <message>
        <source>Set Zero</source>
        <translation>Установить ноль</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Калибровать</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Приборы</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>&amp;Get</source>
        <translation>&amp;Считать</translation>
    </message>
    <message>
        <source>Start logging</source>
        <translation>Начать запись в файл</translation>
    </message>
    <message>
        <source>&amp;Write</source>
        <translation>&amp;Запись</translation>
    </message>
    <message>
        <source>Logging to file</source>
        <translation>Запись в файл</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>З&amp;акрыть</translation>
    </message>
    <message>
        <source>Close logging to file</source>
        <translation>Завершить запись в файл</translation>
    </message>
    <message>
        <source>S&amp;et Zero</source>
        <translation>Установить &amp;ноль</translation>
    </message>
    <message>
        <source>Cal&amp;ibrate</source>
        <translation>&amp;Калибровать</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включен</translation>
    </message>
    <message>
        <source>Writing certificates: %1 of %2</source>
        <translation>Запись сертификатов: %1 из %2</translation>
    </message>
</context>
<context>
    <name>TChartForm</name>
    <message>
        <source>Chart</source>
        <translation>График</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Время</translation>
    </message>
    <message>
        <source>&amp;Date</source>
        <translation>&amp;Дата</translation>
    </message>
    <message>
        <source>D&amp;ate &amp;&amp; Time</source>
        <translation>Дата &amp;и время</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Экспорт</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Предпросмотр</translation>
    </message>
    <message>
        <source>P&amp;rint</source>
        <translation>Пе&amp;чать</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>№: </source>
        <translation>№: </translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Точечные рисунки (*.bmp)</translation>
    </message>
    <message>
        <source>Scalable Vector Graphics (*.svg)</source>
        <translation>Масштабируемая векторная графика (*.svg)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Error writing file!</source>
        <translation>Ошибка записи файла!</translation>
    </message>
    <message>
        <source>Device №</source>
        <translation>Прибор №</translation>
    </message>
    <message>
        <source>Date of printing:</source>
        <translation>Дата печати:</translation>
    </message>
</context>
<context>
    <name>TCrossPage</name>
    <message>
        <source>Read the cross-sensitivity tables from the detector</source>
        <translation>Считать таблицы перекрестной чувствительности из прибора</translation>
    </message>
    <message>
        <source>Get Cross</source>
        <translation>Считать таблицы</translation>
    </message>
    <message>
        <source>Load the tables from a cross file</source>
        <translation>Загрузить таблицы из файла перекрестной чувствительности</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Save the tables to a cross file</source>
        <translation>Сохранить таблицы в файл перекрестной чувствительности</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>CH4 sensor : Coefficients</source>
        <translation>Датчик CH4 : коэффициенты</translation>
    </message>
    <message>
        <source>Reaction on CH4 (polynomial):</source>
        <translation>Реакция на CH4 (полином):</translation>
    </message>
    <message>
        <source>Reaction on C3H8 (table):</source>
        <translation>Реакция на C3H8 (таблица):</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Write the CH4 sensor&apos;s polynomial and table to the detector</source>
        <translation>Записать полином и таблицу датчика CH4 в прибор</translation>
    </message>
    <message>
        <source>Set CH4 Cross</source>
        <translation>Установить перекр. коэф. CH4</translation>
    </message>
    <message>
        <source>C3H8 sensor : Coefficients</source>
        <translation>Датчик C3H8 : коэффициенты</translation>
    </message>
    <message>
        <source>Reaction on C3H8 (polynomial):</source>
        <translation>Реакция на C3H8 (полином):</translation>
    </message>
    <message>
        <source>Reaction on CH4 (table):</source>
        <translation>Реакция на CH4 (таблица):</translation>
    </message>
    <message>
        <source>Write the C3H8 sensor&apos;s polynomial and table to the detector</source>
        <translation>Записать полином и таблицу датчика C3H8 в прибор</translation>
    </message>
    <message>
        <source>Set C3H8 Cross</source>
        <translation>Установить перекр. коэф. C3H8</translation>
    </message>
    <message>
        <source>Scale Coefficients</source>
        <translation>Коэффициенты масштаба</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Пользовательский:</translation>
    </message>
    <message>
        <source>Write the scale coefficients to the detector</source>
        <translation>Записать коэффициенты масштаба в прибор</translation>
    </message>
    <message>
        <source>Set Scale</source>
        <translation>Установить масштаб</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Перекрестная чувствительность</translation>
    </message>
    <message>
        <source>Open cross</source>
        <translation>Открыть файл перекрестной чувствительности</translation>
    </message>
    <message>
        <source>Save cross</source>
        <translation>Сохранить файл перекрестной чувствительности</translation>
    </message>
</context>
<context>
    <name>TDatalogPage</name>
    <message>
        <source>Datalog</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source> Download: </source>
        <translation> Считывание: </translation>
    </message>
    <message>
        <source>Total blocks:</source>
        <translation>Всего блоков:</translation>
    </message>
    <message>
        <source>Block:</source>
        <translation>Блок:</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Начало:</translation>
    </message>
    <message>
        <source>Elapsed:</source>
        <translation>Прошло:</translation>
    </message>
    <message>
        <source>Remaining:</source>
        <translation>Осталось:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Окончание:</translation>
    </message>
    <message>
        <source>Filter: </source>
        <translation>Фильтр: </translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Battery empty</source>
        <translation>Батарея разряжена</translation>
    </message>
    <message>
        <source>Change gas settings from PC</source>
        <translation>Изменение настроек газов с ПК</translation>
    </message>
    <message>
        <source>Change from PC</source>
        <translation>Изменение с ПК</translation>
    </message>
    <message>
        <source>Flashlight</source>
        <translation>Фонарь</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Установка времени</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Заряд</translation>
    </message>
    <message>
        <source>Power ON/OFF</source>
        <translation>Вкл./выкл. питания</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Разблокировка</translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>Changing password</source>
        <translation>Смена пароля</translation>
    </message>
    <message>
        <source>Setting menu</source>
        <translation>Меню настроек</translation>
    </message>
    <message>
        <source>Connecting to PC</source>
        <translation>Подключение к ПК</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Changing range</source>
        <translation>Смена диапазона</translation>
    </message>
    <message>
        <source>Changing alarms</source>
        <translation>Изменение порогов</translation>
    </message>
    <message>
        <source>Pump</source>
        <translation>Насос</translation>
    </message>
    <message>
        <source>Log erased</source>
        <translation>Журнал стерт</translation>
    </message>
    <message>
        <source>Data: </source>
        <translation>Данные: </translation>
    </message>
    <message>
        <source>Total records:</source>
        <translation>Всего записей:</translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation>Время начала:</translation>
    </message>
    <message>
        <source>End time:</source>
        <translation>Время окончания:</translation>
    </message>
    <message>
        <source> Motion: </source>
        <translation> Движение: </translation>
    </message>
    <message>
        <source>X pos:</source>
        <translation>Полож. X:</translation>
    </message>
    <message>
        <source>Y pos:</source>
        <translation>Полож. Y:</translation>
    </message>
    <message>
        <source>Z pos:</source>
        <translation>Полож. Z:</translation>
    </message>
    <message>
        <source>Fall Start:</source>
        <translation>Начало падения:</translation>
    </message>
    <message>
        <source>Fall End:</source>
        <translation>Конец падения:</translation>
    </message>
    <message>
        <source>Movement:</source>
        <translation>Движение:</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Стереть</translation>
    </message>
    <message>
        <source>Download all</source>
        <translation>Считать все</translation>
    </message>
    <message>
        <source>Download all log</source>
        <translation>Считать весь журнал</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Считать</translation>
    </message>
    <message>
        <source>Download log with filter</source>
        <translation>Считать журнал с фильтром</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Отмена</translation>
    </message>
    <message>
        <source>&amp;Motion</source>
        <translation>&amp;Движение</translation>
    </message>
</context>
<context>
    <name>TDebugBattPage</name>
    <message>
        <source>Debug batt</source>
        <translation>Отладка батареи</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>Считать</translation>
    </message>
    <message>
        <source>Poll</source>
        <translation>Опрос</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Export Chart</source>
        <translation>Экспорт графика</translation>
    </message>
    <message>
        <source>Error opening file!</source>
        <translation>Ошибка открытия файла!</translation>
    </message>
</context>
<context>
    <name>TDebugSensorsPage</name>
    <message>
        <source>Debug sensors</source>
        <translation>Отладка датчиков</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Clear chart</source>
        <translation>Очистить график</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>Считать</translation>
    </message>
    <message>
        <source>Get values</source>
        <translation>Считать значения</translation>
    </message>
    <message>
        <source>Poll</source>
        <translation>Опрос</translation>
    </message>
    <message>
        <source>Poll sensors</source>
        <translation>Опрашивать датчики</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Stop polling</source>
        <translation>Остановить опрос</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Write to debug file</source>
        <translation>Записывать в отладочный файл</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Close debug file</source>
        <translation>Закрыть отладочный файл</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Debug log files (*.csv)</source>
        <translation>Отладочные файлы (*.csv)</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>Poll period</source>
        <translation>Период опроса</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid period</source>
        <translation>&apos;%1&apos; не является допустимым периодом</translation>
    </message>
</context>
<context>
    <name>TDeviceForm</name>
    <message>
        <source>Debug to</source>
        <translation>Отладка в</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Datalog</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Датчики</translation>
    </message>
    <message>
        <source>Metrology</source>
        <translation>Метрология</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Отладка</translation>
    </message>
    <message>
        <source>Debug sensors</source>
        <translation>Отладка датчиков</translation>
    </message>
    <message>
        <source>Debug batt</source>
        <translation>Отладка батареи</translation>
    </message>
    <message>
        <source>Mipex Terminal</source>
        <translation>Терминал Mipex</translation>
    </message>
    <message>
        <source>Other settings</source>
        <translation>Прочие настройки</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>CH4 vs C3H8</source>
        <translation>CH4 / C3H8</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Прибор</translation>
    </message>
    <message>
        <source>&amp;Get settings</source>
        <translation>&amp;Считать настройки</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Перезагрузить</translation>
    </message>
    <message>
        <source>Load preset</source>
        <translation>Загрузить шаблон</translation>
    </message>
    <message>
        <source>Load all settings from file</source>
        <translation>Загрузить все настройки из файла</translation>
    </message>
    <message>
        <source>Save preset</source>
        <translation>Сохранить шаблон</translation>
    </message>
    <message>
        <source>Save all settings as preset</source>
        <translation>Сохранить все настройки как шаблон</translation>
    </message>
</context>
<context>
    <name>TFindForm</name>
    <message>
        <source>Device Discovery</source>
        <translation>Поиск приборов</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Обновить</translation>
    </message>
    <message>
        <source>&amp;Firmware</source>
        <translation>&amp;Прошивка</translation>
    </message>
    <message>
        <source>Open firmware</source>
        <translation>Открыть прошивку</translation>
    </message>
    <message>
        <source>KVT firmware|*.mbin</source>
        <translation>Прошивка KVT|*.mbin</translation>
    </message>
    <message>
        <source>&amp;Calibration</source>
        <translation>&amp;Калибровка</translation>
    </message>
    <message>
        <source>&amp;Manufacturing</source>
        <translation>П&amp;роизводство</translation>
    </message>
</context>
<context>
    <name>TFirmwarePage</name>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>Major</source>
        <translation>Старшая</translation>
    </message>
    <message>
        <source>Minor</source>
        <translation>Младшая</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Сборка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Открыть</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Upload</source>
        <translation>&amp;Загрузить</translation>
    </message>
    <message>
        <source>Ctrl+U</source>
        <translation>Ctrl+U</translation>
    </message>
    <message>
        <source>Open firmware</source>
        <translation>Открыть прошивку</translation>
    </message>
    <message>
        <source>KVT firmware|*.mbin</source>
        <translation>Прошивка KVT|*.mbin</translation>
    </message>
</context>
<context>
    <name>TLogUserForm</name>
    <message>
        <source>Datalog</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source> Filter: </source>
        <translation> Фильтр: </translation>
    </message>
    <message>
        <source>Assign</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Apply filter</source>
        <translation>Применить фильтр</translation>
    </message>
    <message>
        <source>Show H2S</source>
        <translation>Показать H2S</translation>
    </message>
    <message>
        <source>Show O2</source>
        <translation>Показать O2</translation>
    </message>
    <message>
        <source>Show CO</source>
        <translation>Показать CO</translation>
    </message>
    <message>
        <source>Show CO2</source>
        <translation>Показать CO2</translation>
    </message>
    <message>
        <source>Show CH4</source>
        <translation>Показать CH4</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Экспорт</translation>
    </message>
    <message>
        <source>&amp;Print Preview</source>
        <translation>&amp;Предпросмотр</translation>
    </message>
    <message>
        <source>Preview selected</source>
        <translation>Просмотр выделенных</translation>
    </message>
    <message>
        <source>P&amp;rint</source>
        <translation>Пе&amp;чать</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Очистить</translation>
    </message>
    <message>
        <source>Clear markers</source>
        <translation>Сбросить метки</translation>
    </message>
    <message>
        <source>&amp;Selected</source>
        <translation>&amp;Выделенные</translation>
    </message>
    <message>
        <source>Mark selected</source>
        <translation>Отметить выделенные</translation>
    </message>
    <message>
        <source>&amp;First</source>
        <translation>П&amp;ервая</translation>
    </message>
    <message>
        <source>Mark first</source>
        <translation>Отметить первую</translation>
    </message>
    <message>
        <source>&amp;Last</source>
        <translation>По&amp;следняя</translation>
    </message>
    <message>
        <source>Mark last</source>
        <translation>Отметить последнюю</translation>
    </message>
    <message>
        <source>C&amp;hart</source>
        <translation>&amp;График</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Выделенные</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Первая</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Последняя</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Change gas settings from PC</source>
        <translation>Изменение настроек газов с ПК</translation>
    </message>
    <message>
        <source>Opening...</source>
        <translation>Открытие...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Datalog. Device №: </source>
        <translation>Журнал. Прибор №: </translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>Фильтрация...</translation>
    </message>
    <message>
        <source>Display...</source>
        <translation>Отображение...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>CSV-Table (*.csv)</source>
        <translation>Таблица CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <source>Error opening file!</source>
        <translation>Ошибка открытия файла!</translation>
    </message>
    <message>
        <source>Error writing file!</source>
        <translation>Ошибка записи файла!</translation>
    </message>
    <message>
        <source>Ardivon log</source>
        <translation>Журнал Ardivon</translation>
    </message>
    <message>
        <source>Ardivon № </source>
        <translation>Ardivon № </translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Печать...</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Отмена</translation>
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
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;About KvtTool</source>
        <translation>&amp;О программе KvtTool</translation>
    </message>
    <message>
        <source>KvtTool %1
Service tool for the portable multi-gas detector and its USB cradle.

Qt %2
hidapi %3
libudev %4</source>
        <translation>KvtTool %1
Сервисная программа для портативного многогазового детектора и его USB-подставки.

Qt %2
hidapi %3
libudev %4</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;История</translation>
    </message>
</context>
<context>
    <name>TMetrologyPage</name>
    <message>
        <source>Sens.#1: Coef. CO</source>
        <translation>Датч.#1: Коэф. CO</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Set CO</source>
        <translation>Установить CO</translation>
    </message>
    <message>
        <source> Sens.#2: Coef. O2</source>
        <translation> Датч.#2: Коэф. O2</translation>
    </message>
    <message>
        <source>Set O2</source>
        <translation>Установить O2</translation>
    </message>
    <message>
        <source> Sens.#3: Coef. CHEM3</source>
        <translation> Датч.#3: Коэф. CHEM3</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>Команда:</translation>
    </message>
    <message>
        <source>Answer:</source>
        <translation>Ответ:</translation>
    </message>
    <message>
        <source>Multiplier:</source>
        <translation>Множитель:</translation>
    </message>
    <message>
        <source>Set Mult</source>
        <translation>Установить множитель</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source> Sens.#4: Coef. CHEM4</source>
        <translation> Датч.#4: Коэф. CHEM4</translation>
    </message>
    <message>
        <source>Sens.#5: Coef. H2S</source>
        <translation>Датч.#5: Коэф. H2S</translation>
    </message>
</context>
<context>
    <name>TMipexTerminalPage</name>
    <message>
        <source>Command:</source>
        <translation>Команда:</translation>
    </message>
    <message>
        <source>Period, ms:</source>
        <translation>Период, мс:</translation>
    </message>
    <message>
        <source>ch.CH4</source>
        <translation>кан.CH4</translation>
    </message>
    <message>
        <source>ch.CO2</source>
        <translation>кан.CO2</translation>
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
        <translation>Отправить</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Сохранить журнал</translation>
    </message>
    <message>
        <source>Mipex log</source>
        <translation>Журнал Mipex</translation>
    </message>
</context>
<context>
    <name>TPowerSettingsPage</name>
    <message>
        <source>Power settings</source>
        <translation>Настройки питания</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Write the power settings to the detector</source>
        <translation>Записать настройки питания в прибор</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Установить</translation>
    </message>
</context>
<context>
    <name>TPresetForm</name>
    <message>
        <source>Manufacturing</source>
        <translation>Производство</translation>
    </message>
    <message>
        <source>Gas settings</source>
        <translation>Настройки газов</translation>
    </message>
    <message>
        <source>Alarm1 Threshold</source>
        <translation>Порог 1</translation>
    </message>
    <message>
        <source>Alarm2 Threshold</source>
        <translation>Порог 2</translation>
    </message>
    <message>
        <source>CH4</source>
        <translation>CH4</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключен</translation>
    </message>
    <message>
        <source>% VOL</source>
        <translation>% об.</translation>
    </message>
    <message>
        <source>% LEL</source>
        <translation>% НКПР</translation>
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
        <translation>Настраиваемый</translation>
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
        <translation>Внешний</translation>
    </message>
    <message>
        <source>Bias:</source>
        <translation>Смещение:</translation>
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
        <translation>Отрицательное смещение</translation>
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
        <translation>мг/м3</translation>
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
        <translation> Производство </translation>
    </message>
    <message>
        <source>Start № device:</source>
        <translation>Начальный № прибора:</translation>
    </message>
    <message>
        <source>autoincrement</source>
        <translation>автоинкремент</translation>
    </message>
    <message>
        <source>Production date:</source>
        <translation>Дата изготовления:</translation>
    </message>
    <message>
        <source>dd.MM.yy</source>
        <translation>dd.MM.yy</translation>
    </message>
    <message>
        <source>CO-H2S Sensor Installed</source>
        <translation>Установлен датчик CO-H2S</translation>
    </message>
    <message>
        <source>Display Model 2</source>
        <translation>Дисплей модели 2</translation>
    </message>
    <message>
        <source>Sensor Auto Zero</source>
        <translation>Автообнуление датчиков</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Log interval, sec.:</source>
        <translation>Интервал записи, с:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Язык:</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Польский</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Set default CO coef. (COAF)</source>
        <translation>Установить коэф. CO по умолчанию (COAF)</translation>
    </message>
    <message>
        <source>Set default CO coef. (MV+4CO)</source>
        <translation>Установить коэф. CO по умолчанию (MV+4CO)</translation>
    </message>
    <message>
        <source>Set default CO coef. (MV+4DT)</source>
        <translation>Установить коэф. CO по умолчанию (MV+4DT)</translation>
    </message>
    <message>
        <source>Set default H2S coef.  (MV+4DT)</source>
        <translation>Установить коэф. H2S по умолчанию (MV+4DT)</translation>
    </message>
    <message>
        <source>Set default O2 coef. (4OXV)</source>
        <translation>Установить коэф. O2 по умолчанию (4OXV)</translation>
    </message>
    <message>
        <source>Set default O2 coef. (O2-A3)</source>
        <translation>Установить коэф. O2 по умолчанию (O2-A3)</translation>
    </message>
    <message>
        <source>Set default O2 coef. (S+4OX)</source>
        <translation>Установить коэф. O2 по умолчанию (S+4OX)</translation>
    </message>
    <message>
        <source> Coef. CO</source>
        <translation> Коэф. CO</translation>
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
        <translation>Значение</translation>
    </message>
    <message>
        <source> Coef. H2S</source>
        <translation> Коэф. H2S</translation>
    </message>
    <message>
        <source> Coef. CHEM3</source>
        <translation> Коэф. CHEM3</translation>
    </message>
    <message>
        <source> Coef. O2</source>
        <translation> Коэф. O2</translation>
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
        <translation>&amp;Открыть шаблон</translation>
    </message>
    <message>
        <source>&amp;Save preset</source>
        <translation>&amp;Сохранить шаблон</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включен</translation>
    </message>
    <message>
        <source>Open preset</source>
        <translation>Открыть шаблон</translation>
    </message>
    <message>
        <source>Save preset</source>
        <translation>Сохранить шаблон</translation>
    </message>
</context>
<context>
    <name>TSensorsPage</name>
    <message>
        <source>Sensors</source>
        <translation>Датчики</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Clear chart</source>
        <translation>Очистить график</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>Считать</translation>
    </message>
    <message>
        <source>Get values</source>
        <translation>Считать значения</translation>
    </message>
    <message>
        <source>Poll</source>
        <translation>Опрос</translation>
    </message>
    <message>
        <source>Poll sensors</source>
        <translation>Опрашивать датчики</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Stop polling</source>
        <translation>Остановить опрос</translation>
    </message>
    <message>
        <source>Error opening file!</source>
        <translation>Ошибка открытия файла!</translation>
    </message>
</context>
<context>
    <name>TSettingsPage</name>
    <message>
        <source>Gas settings</source>
        <translation>Настройки газов</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>Ед. изм.</translation>
    </message>
    <message>
        <source>Alarm1</source>
        <translation>Порог 1</translation>
    </message>
    <message>
        <source>Alarm2</source>
        <translation>Порог 2</translation>
    </message>
    <message>
        <source>Zero Level</source>
        <translation>Уровень нуля</translation>
    </message>
    <message>
        <source>Analog channels amp</source>
        <translation>Усиление аналоговых каналов</translation>
    </message>
    <message>
        <source>Zero Level Filter,ppm</source>
        <translation>Фильтр уровня нуля, ppm</translation>
    </message>
    <message>
        <source>Max Threshold, ppm</source>
        <translation>Макс. порог, ppm</translation>
    </message>
    <message>
        <source>#1: CO</source>
        <translation>#1: CO</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключен</translation>
    </message>
    <message>
        <source>Measuring range</source>
        <translation>Диапазон измерений</translation>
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
        <translation>Опорное напряжение</translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation>Усилитель</translation>
    </message>
    <message>
        <source>Bias:</source>
        <translation>Смещение:</translation>
    </message>
    <message>
        <source>Bias</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Отрицательное</translation>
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
        <translation>Установлен датчик CO-H2S</translation>
    </message>
    <message>
        <source>Sensor Auto Zero</source>
        <translation>Автообнуление датчиков</translation>
    </message>
    <message>
        <source>Startup Delay:</source>
        <translation>Задержка запуска:</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Write the gas settings to the detector</source>
        <translation>Записать настройки газов в прибор</translation>
    </message>
    <message>
        <source>Manufacturing</source>
        <translation>Производство</translation>
    </message>
    <message>
        <source>Log interval, sec.:</source>
        <translation>Интервал записи, с:</translation>
    </message>
    <message>
        <source>Set log interval</source>
        <translation>Установить интервал записи</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Язык:</translation>
    </message>
    <message>
        <source>Set language</source>
        <translation>Установить язык</translation>
    </message>
    <message>
        <source>№ device:</source>
        <translation>№ прибора:</translation>
    </message>
    <message>
        <source>Set device number</source>
        <translation>Установить номер прибора</translation>
    </message>
    <message>
        <source>Date/Time:</source>
        <translation>Дата/время:</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Установить время</translation>
    </message>
    <message>
        <source>Beep off</source>
        <translation>Звук выключен</translation>
    </message>
    <message>
        <source>Pump</source>
        <translation>Насос</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Отладка</translation>
    </message>
    <message>
        <source>Display Model 2</source>
        <translation>Дисплей модели 2</translation>
    </message>
    <message>
        <source>Motion detect</source>
        <translation>Обнаружение движения</translation>
    </message>
    <message>
        <source>Block value O2</source>
        <translation>Блокировка значения O2</translation>
    </message>
    <message>
        <source>Hide clock</source>
        <translation>Скрыть часы</translation>
    </message>
    <message>
        <source>Hide temperature</source>
        <translation>Скрыть температуру</translation>
    </message>
    <message>
        <source>Set Battery Capacity 1850mAh</source>
        <translation>Задать емкость батареи 1850 мА·ч</translation>
    </message>
    <message>
        <source>Set system flags</source>
        <translation>Установить системные флаги</translation>
    </message>
    <message>
        <source> Device info</source>
        <translation> Сведения о приборе</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source> FW version:</source>
        <translation> Версия ПО:</translation>
    </message>
    <message>
        <source>Product. year:</source>
        <translation>Год выпуска:</translation>
    </message>
    <message>
        <source>Current password:</source>
        <translation>Текущий пароль:</translation>
    </message>
    <message>
        <source>Production date</source>
        <translation>Дата изготовления</translation>
    </message>
    <message>
        <source>Current: </source>
        <translation>Текущая: </translation>
    </message>
    <message>
        <source>Set production date</source>
        <translation>Установить дату изготовления</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Перезагрузить</translation>
    </message>
    <message>
        <source>Restart the detector</source>
        <translation>Перезагрузить прибор</translation>
    </message>
</context>
<context>
    <name>TSimulationGroup</name>
    <message>
        <source>Simulation</source>
        <translation>Имитация</translation>
    </message>
    <message>
        <source>Gas</source>
        <translation>Газ</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>Ед. изм.</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Концентрация</translation>
    </message>
    <message>
        <source>H2S</source>
        <translation>H2S</translation>
    </message>
    <message>
        <source>On / Off simulation</source>
        <translation>Вкл. / выкл. имитации</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включен</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Установить</translation>
    </message>
</context>
<context>
    <name>kvt::CalibrationSession</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Not ready</source>
        <translation>Не готов</translation>
    </message>
    <message>
        <source>№ 1: CO</source>
        <translation>№ 1: CO</translation>
    </message>
    <message>
        <source>№ 2: O2</source>
        <translation>№ 2: O2</translation>
    </message>
    <message>
        <source>№ 3: CO2</source>
        <translation>№ 3: CO2</translation>
    </message>
    <message>
        <source>№ 4: CH4</source>
        <translation>№ 4: CH4</translation>
    </message>
    <message>
        <source>№ 5: H2S</source>
        <translation>№ 5: H2S</translation>
    </message>
    <message>
        <source>Turn on the gas supply of channel №</source>
        <translation>Включите подачу газа в канал №</translation>
    </message>
    <message>
        <source>and press Ok.</source>
        <translation>и нажмите OK.</translation>
    </message>
    <message>
        <source>Read error</source>
        <translation>Ошибка чтения</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Set Zero</source>
        <translation>Установить ноль</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Калибровать</translation>
    </message>
    <message>
        <source>Update data</source>
        <translation>Обновление данных</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Ноль</translation>
    </message>
    <message>
        <source>Span</source>
        <translation>Чувствительность</translation>
    </message>
</context>
<context>
    <name>kvt::DatalogDownload</name>
    <message>
        <source>Error opening file!</source>
        <translation>Ошибка открытия файла!</translation>
    </message>
    <message>
        <source>Download failed: the detector cannot be reached.</source>
        <translation>Считывание не удалось: прибор недоступен.</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Отменено</translation>
    </message>
    <message>
        <source>Clear FLASH with datalog?</source>
        <translation>Стереть FLASH-память с журналом?</translation>
    </message>
    <message>
        <source>Error writing file!</source>
        <translation>Ошибка записи файла!</translation>
    </message>
    <message numerus="yes">
        <source>%n block(s) of the log arrived incomplete; their missing bytes are stored as erased.</source>
        <translation>
            <numerusform>%n блок журнала получен не полностью; недостающие байты записаны как стертые.</numerusform>
            <numerusform>%n блока журнала получены не полностью; недостающие байты записаны как стертые.</numerusform>
            <numerusform>%n блоков журнала получено не полностью; недостающие байты записаны как стертые.</numerusform>
        </translation>
    </message>
    <message>
        <source>Download stopped: no answer from the detector.</source>
        <translation>Считывание прервано: прибор не отвечает.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Считывание</translation>
    </message>
    <message>
        <source>Download stopped: the detector was disconnected. No file was kept.</source>
        <translation>Загрузка остановлена: детектор отключён. Файл не сохранён.</translation>
    </message>
    <message>
        <source>Download failed: a block of the log was lost on the way. Please download again.</source>
        <translation>Загрузка не удалась: блок журнала потерян при передаче. Загрузите ещё раз.</translation>
    </message>
</context>
<context>
    <name>kvt::DebugSensorPoll</name>
    <message>
        <source>Press, Pa</source>
        <translation>Давл., Па</translation>
    </message>
    <message>
        <source>Temp, C</source>
        <translation>Темп., C</translation>
    </message>
    <message>
        <source>Poll period: </source>
        <translation>Период опроса: </translation>
    </message>
    <message>
        <source>ms</source>
        <translation>мс</translation>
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
        <translation>U. Темп</translation>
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
        <translation>Шаблоны</translation>
    </message>
    <message>
        <source>Open preset</source>
        <translation>Открыть шаблон</translation>
    </message>
    <message>
        <source>Save preset</source>
        <translation>Сохранить шаблон</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить его?</translation>
    </message>
</context>
<context>
    <name>kvt::MetrologyBinder</name>
    <message>
        <source>Error!</source>
        <translation>Ошибка!</translation>
    </message>
</context>
<context>
    <name>kvt::MipexTerminalLogic</name>
    <message>
        <source>Command:</source>
        <translation>Команда:</translation>
    </message>
    <message>
        <source>Period, ms:</source>
        <translation>Период, мс:</translation>
    </message>
    <message>
        <source>ch.CH4</source>
        <translation>кан.CH4</translation>
    </message>
    <message>
        <source>ch.CO2</source>
        <translation>кан.CO2</translation>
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
        <translation>Отправить</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <source>Error opening file!</source>
        <translation>Ошибка открытия файла!</translation>
    </message>
    <message>
        <source>Error writing file!</source>
        <translation>Ошибка записи файла!</translation>
    </message>
</context>
<context>
    <name>kvt::history</name>
    <message>
        <source>Zero</source>
        <translation>Ноль</translation>
    </message>
    <message>
        <source>Span</source>
        <translation>Чувствительность</translation>
    </message>
    <message>
        <source>Not calibrated (skipped)</source>
        <translation>Не калибровался (пропущен)</translation>
    </message>
    <message>
        <source>Not calibrated (off)</source>
        <translation>Не калибровался (отключен)</translation>
    </message>
    <message>
        <source>Fail (error)</source>
        <translation>Не годен (ошибка)</translation>
    </message>
    <message>
        <source>Fail (%1)</source>
        <translation>Не годен (%1)</translation>
    </message>
    <message>
        <source>Fail (no reading)</source>
        <translation>Не годен (нет показаний)</translation>
    </message>
    <message>
        <source>Fail (no reference)</source>
        <translation>Не годен (нет эталонного значения)</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Годен</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Не годен</translation>
    </message>
</context>
<context>
    <name>kvt::history::CertificateContent</name>
    <message>
        <source>Calibration certificate</source>
        <translation>Сертификат калибровки</translation>
    </message>
    <message>
        <source>Tolerance: span ±%1 % of the reference, zero ±%2 display step(s).</source>
        <translation>Допуск: чувствительность ±%1 % от эталонного значения, ноль ±%2 ед. младшего разряда.</translation>
    </message>
    <message>
        <source>No channel calibrated</source>
        <translation>Ни один канал не откалиброван</translation>
    </message>
    <message>
        <source>Passed</source>
        <translation>Годен</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Не годен</translation>
    </message>
</context>
<context>
    <name>kvt::history::HistoryDetectorsModel</name>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>CPU id</source>
        <translation>ID процессора</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Аппаратная версия</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>Last calibration</source>
        <translation>Последняя калибровка</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>Срок калибровки</translation>
    </message>
    <message>
        <source>Last download</source>
        <translation>Последнее считывание</translation>
    </message>
</context>
<context>
    <name>kvt::history::HistoryEventsModel</name>
    <message>
        <source>Detector seen</source>
        <translation>Обнаружение прибора</translation>
    </message>
    <message>
        <source>Settings written</source>
        <translation>Запись настроек</translation>
    </message>
    <message>
        <source>Datalog download</source>
        <translation>Считывание журнала</translation>
    </message>
    <message>
        <source>Firmware update</source>
        <translation>Обновление прошивки</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Production upload</source>
        <translation>Загрузка производственного шаблона</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Событие</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Статус</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Рабочее место</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Оператор</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The demo cradles could not be started: %1</source>
        <translation>Не удалось запустить демонстрационные подставки: %1</translation>
    </message>
</context>
</TS>
