<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en">
<context>
    <name>Commands</name>
    <message>
        <source>Set system flags:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set num:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set gas settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coefficients CO:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coefficients O2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datalog erase:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coefficients CHEM2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set manuf. date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set period:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coefficients H2S:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coefficients CHEM3:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coefficients CHEM4:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set concentration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set multiplier:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set power settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coefficients CH4:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coefficients C3H8:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set coefficients SCALE:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> OK.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge fail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: Unknown command!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error!</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cradle could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>№</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatalogLoader</name>
    <message>
        <source>Error opening file!</source>
        <translation type="unfinished">Błąd otwarcia pliku!</translation>
    </message>
    <message>
        <source>The file is too large!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DemoCradles</name>
    <message>
        <source>Cannot create a folder for the demo cradles.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceSession</name>
    <message>
        <source>№: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current verison of Ardivon Tool support only devices with firware version from 3.02!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrontEnd</name>
    <message>
        <source>0.5 V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.25 V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.675 V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2.75k</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3.5k</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7k</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14k</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>35k</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>120k</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>350k</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Gas</name>
    <message>
        <source> (PID)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vol%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mg/m3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C2H5OH (TLV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH3OH (TLV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C2H4 (TLV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH4 (100%Vol)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GasSettingsLogic</name>
    <message>
        <source>#1: CO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#2: O2   &amp;&amp; Chem2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#3: CO2 &amp;&amp; Chem3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#4: CH4 &amp;&amp; Chem4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#5: H2S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the value does not fit the detector&apos;s settings; allowed are %2 to %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;= 500</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt; 500</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Negative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bias:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO-H2S Sensor Installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor Auto Zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startup Delay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analog channels amp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero Level Filter,ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Threshold, ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#4: CH4 &amp;&amp; PID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm2 threshold cannot be below Alarm1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startup Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no gas type is selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero Level Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Threshold</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogColumns</name>
    <message>
        <source>№</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temp C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press kPa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH4 %vol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO2 %vol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O2 %vol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H2S ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State CH4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State CO2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V.CHEM4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V.CHEM3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V.CO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V.O2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V.H2S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VoltH2S</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogDateFilterPopup</name>
    <message>
        <source>(All)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogEventGroups</name>
    <message>
        <source>Measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change from PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flashlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power ON/OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing alarms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log erased</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogMarks</name>
    <message>
        <source>Mark: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogRecordDecoder</name>
    <message>
        <source>Measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flashlight ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flashlight OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting the time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge break</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switching on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switching off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlocking device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing the password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to a PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration CH4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration CO2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration CO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration O2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change alarm CH4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change alarm CO2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change alarm CO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change alarm O2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change alarm H2S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration H2S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensors Zero Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log erased</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure compensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self-test </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharp change </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Levels below </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non-static mode </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dynamic mode </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sharp drop </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exceeding the boundaries </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failure </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Cap: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   Volt: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   Time: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meas: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Point: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>    New: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning alarm </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Danger alarm </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entered: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DISABLED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set range to LOW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set range to HIGH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change gas settings from PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O2Diff=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; COdiff=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; H2Sdiff=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diff = </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManufacturingLogic</name>
    <message>
        <source>%1 must lie between %2 and %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Russian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>№ device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Production date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Battery Capacity 1850mAh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Model 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beep off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block value O2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the detector&apos;s language first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The date and time do not fit the detector&apos;s clock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The date does not fit the detector&apos;s clock.</source>
        <translation type="unfinished"></translation>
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
    <name>PowerSettingsLogic</name>
    <message>
        <source>Vibro power, 0 - 100%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor Press Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor Accel Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO AVG Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O2 Down Alarms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O2 Pressure Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This detector has no power settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion error!</source>
        <translation type="unfinished">Błąd konwersji!</translation>
    </message>
    <message>
        <source>Incorrect Vibro power value</source>
        <translation type="unfinished"></translation>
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
    <name>TChartForm</name>
    <message>
        <source>Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D&amp;ate &amp;&amp; Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>№: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scalable Vector Graphics (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error writing file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device №</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of printing:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDatalogPage</name>
    <message>
        <source>Datalog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Download: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total blocks:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remaining:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Battery empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change gas settings from PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change from PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flashlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power ON/OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing alarms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log erased</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total records:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Motion: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X pos:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y pos:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z pos:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fall Start:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fall End:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Movement:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download all log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download log with filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Motion</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDeviceForm</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datalog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metrology</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug batt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mipex Terminal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH4 vs C3H8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Get settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFindForm</name>
    <message>
        <source>Device Discovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TLogUserForm</name>
    <message>
        <source>Datalog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Filter: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show H2S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show O2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show CO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show CO2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show CH4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear markers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;hart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change gas settings from PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished">Błąd</translation>
    </message>
    <message>
        <source>Datalog. Device №: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV-Table (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error opening file!</source>
        <translation type="unfinished">Błąd otwarcia pliku!</translation>
    </message>
    <message>
        <source>Error writing file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ardivon log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ardivon № </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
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
<context>
    <name>TPowerSettingsPage</name>
    <message>
        <source>Power settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the power settings to the detector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSettingsPage</name>
    <message>
        <source>Gas settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analog channels amp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero Level Filter,ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Threshold, ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#1: CO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measuring range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#2: O2   &amp;&amp; Chem2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#3: CO2 &amp;&amp; Chem3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bias:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bias</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Negative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#4: CH4 &amp;&amp; Chem4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#5: H2S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CO-H2S Sensor Installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor Auto Zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startup Delay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write the gas settings to the detector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manufacturing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log interval, sec.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set log interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>№ device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set device number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date/Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beep off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pump</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Model 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Block value O2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Battery Capacity 1850mAh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set system flags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Device info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> FW version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product. year:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Production date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set production date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart the detector</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kvt::DatalogDownload</name>
    <message>
        <source>Error opening file!</source>
        <translation type="unfinished">Błąd otwarcia pliku!</translation>
    </message>
    <message>
        <source>Download failed: the detector cannot be reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear FLASH with datalog?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error writing file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n block(s) of the log arrived incomplete; their missing bytes are stored as erased.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Download stopped: no answer from the detector.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The demo cradles could not be started: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
