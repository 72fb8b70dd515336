<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CalcDetails</name>
    <message>
        <source>Number must have a value.</source>
        <translation>Die Zahl muss einen Wert haben.</translation>
    </message>
    <message>
        <source>Calculation</source>
        <translation>Berechnung</translation>
    </message>
</context>
<context>
    <name>CalcTable</name>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Zahl</translation>
    </message>
    <message>
        <source>Operator or result</source>
        <translation>Operator oder Ergebnis</translation>
    </message>
</context>
<context>
    <name>Calculator</name>
    <message>
        <source>Quillomark Information Technology Calculator - </source>
        <translation>Quillomark Information Technology Rechner - </translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt die Hilfe zu den Befehlszeilenoptionen.</translation>
    </message>
    <message>
        <source>Displays help, the toolkit&apos;s options too.</source>
        <translation>Zeigt die Hilfe, auch zu den Optionen des Toolkits.</translation>
    </message>
    <message>
        <source>A tape calculator: every number keyed is recorded with its description and operator.</source>
        <translation>Ein Rechner mit Papierstreifen: Jede eingegebene Zahl wird mit ihrer Beschreibung und ihrem Operator festgehalten.</translation>
    </message>
    <message>
        <source>A Calculator File (.cal) to open.</source>
        <translation>Eine zu öffnende Rechnerdatei (.cal).</translation>
    </message>
    <message>
        <source>
Options of the toolkit (see Qt&apos;s documentation):
</source>
        <translation>
Optionen des Toolkits (siehe die Dokumentation von Qt):
</translation>
    </message>
    <message>
        <source>: give at most one Calculator File
</source>
        <translation>: höchstens eine Rechnerdatei angeben
</translation>
    </message>
    <message>
        <source>: %1 cannot be opened: its name is not valid text in this system&apos;s encoding; the table is untitled
</source>
        <translation>: %1 kann nicht geöffnet werden: Der Name ist in der Zeichenkodierung dieses Systems kein gültiger Text; die Tabelle ist unbenannt
</translation>
    </message>
    <message>
        <source>: %1 is not a Calculator File (its name does not end in &quot;cal&quot;); the table is untitled
</source>
        <translation>: %1 ist keine Rechnerdatei (der Name endet nicht auf „cal“); die Tabelle ist unbenannt
</translation>
    </message>
    <message>
        <source>: %1 does not exist or is no file; the table is untitled
</source>
        <translation>: %1 existiert nicht oder ist keine Datei; die Tabelle ist unbenannt
</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Save Calculator Table?</source>
        <translation>Rechentabelle speichern?</translation>
    </message>
    <message>
        <source> Quillomark Save Table?</source>
        <translation> Quillomark: Tabelle speichern?</translation>
    </message>
    <message>
        <source>The Calculator File has been changed by another program since it was opened. Overwrite it?</source>
        <translation>Die Rechnerdatei wurde seit dem Öffnen von einem anderen Programm geändert. Überschreiben?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>The Calculator File could not be saved.</source>
        <translation>Die Rechnerdatei konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The file changed while it was read.</source>
        <translation>Die Datei hat sich beim Lesen geändert.</translation>
    </message>
    <message>
        <source>The Calculator File could not be opened.</source>
        <translation>Die Rechnerdatei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>This Calculator File already exists. Replace existing Calculator File by over writing it?</source>
        <translation>Diese Rechnerdatei existiert bereits. Die vorhandene Rechnerdatei durch Überschreiben ersetzen?</translation>
    </message>
    <message>
        <source>Over Write?</source>
        <translation>Überschreiben?</translation>
    </message>
    <message>
        <source>The Calculation Table could not be printed.</source>
        <translation>Die Rechentabelle konnte nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>This file already exists. Replace it by over writing it?</source>
        <translation>Diese Datei existiert bereits. Durch Überschreiben ersetzen?</translation>
    </message>
    <message>
        <source>The Calculation Table could not be exported.</source>
        <translation>Die Rechentabelle konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>Export as CSV</source>
        <translation>Als CSV exportieren</translation>
    </message>
    <message>
        <source>Printed 1 page</source>
        <translation>1 Seite gedruckt</translation>
    </message>
    <message>
        <source>Printed %1 pages</source>
        <translation>%1 Seiten gedruckt</translation>
    </message>
    <message>
        <source>Printing cancelled</source>
        <translation>Drucken abgebrochen</translation>
    </message>
    <message>
        <source>%1 is a Calculator File. Replace it with the exported table?</source>
        <translation>%1 ist eine Rechnerdatei. Soll sie durch die exportierte Tabelle ersetzt werden?</translation>
    </message>
    <message>
        <source>%1 is the Calculator File of this table, which an export or a print may not replace.</source>
        <translation>%1 ist die Rechnerdatei dieser Tabelle; ein Export oder Druck darf sie nicht ersetzen.</translation>
    </message>
    <message>
        <source>Opened %1, 1 row</source>
        <translation>%1 geöffnet, 1 Zeile</translation>
    </message>
    <message>
        <source>Opened %1, %2 rows</source>
        <translation>%1 geöffnet, %2 Zeilen</translation>
    </message>
    <message>
        <source>Exported 1 row</source>
        <translation>1 Zeile exportiert</translation>
    </message>
    <message>
        <source>Exported %1 rows</source>
        <translation>%1 Zeilen exportiert</translation>
    </message>
</context>
<context>
    <name>GridAccessible</name>
    <message>
        <source>Row %1</source>
        <translation>Zeile %1</translation>
    </message>
</context>
<context>
    <name>GridCalculate</name>
    <message>
        <source>Can&apos;t divide by zero</source>
        <translation>Division durch null ist nicht möglich</translation>
    </message>
    <message>
        <source>Calculator Division</source>
        <translation>Rechner: Division</translation>
    </message>
</context>
<context>
    <name>GridView</name>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>row %1 of %2</source>
        <translation>Zeile %1 von %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>column, row</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>where, the cell&apos;s text</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>The unsaved table cannot be kept safe: %1. Save it to keep it.</source>
        <translation>Die ungespeicherte Tabelle kann nicht gesichert werden: %1. Speichern Sie sie, um sie zu behalten.</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>%1 is not a full path</source>
        <translation>%1 ist kein vollständiger Pfad</translation>
    </message>
    <message>
        <source>the folder %1 is not yours alone</source>
        <translation>der Ordner %1 gehört nicht Ihnen allein</translation>
    </message>
    <message>
        <source>the Calculator File changed since it was read</source>
        <translation>die Rechnerdatei hat sich seit dem Lesen geändert</translation>
    </message>
</context>
<context>
    <name>Keypad</name>
    <message>
        <source>Calculator</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Can&apos;t divide by zero</source>
        <translation>Division durch null ist nicht möglich</translation>
    </message>
    <message>
        <source>The result is too large for the calculator.</source>
        <translation>Das Ergebnis ist zu groß für den Rechner.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Calculator Files (*.cal)</source>
        <translation>Rechnerdateien (*.cal)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
</context>
<context>
    <name>QtDesktop</name>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>Opening the Calculator File...</source>
        <translation>Die Rechnerdatei wird geöffnet …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Printing the Calculation Table...</source>
        <translation>Die Rechentabelle wird gedruckt …</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>the Calculator File it was built on has changed since</source>
        <translation>die Rechnerdatei, auf der sie beruht, hat sich seitdem geändert</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 Zeile</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>The calculator was closed without saving its table. Restore the Calculation Table from %1?</source>
        <translation>Der Rechner wurde geschlossen, ohne seine Tabelle zu speichern. Die Rechentabelle vom %1 wiederherstellen?</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>The unsaved table of %1 could not be read: %2. It is kept in %3.</source>
        <translation>Die ungespeicherte Tabelle von %1 konnte nicht gelesen werden: %2. Sie wird in %3 aufbewahrt.</translation>
    </message>
    <message>
        <source>it is not a journal of this program</source>
        <translation>es ist kein Journal dieses Programms</translation>
    </message>
    <message>
        <source>The unsaved table of %1 could not be restored: none of it had reached the disk.</source>
        <translation>Die ungespeicherte Tabelle von %1 konnte nicht wiederhergestellt werden: Nichts davon war auf der Festplatte angekommen.</translation>
    </message>
    <message>
        <source>the journal is damaged</source>
        <translation>das Journal ist beschädigt</translation>
    </message>
    <message>
        <source>The unsaved table of %1 could not be restored: %2. It is kept in %3.</source>
        <translation>Die ungespeicherte Tabelle von %1 konnte nicht wiederhergestellt werden: %2. Sie wird in %3 aufbewahrt.</translation>
    </message>
    <message>
        <source>Part of the table could not be restored.</source>
        <translation>Ein Teil der Tabelle konnte nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>The Calculator File %1 has been changed by another program since this table was opened or saved.</source>
        <translation>Die Rechnerdatei %1 wurde von einem anderen Programm geändert, seit diese Tabelle geöffnet oder gespeichert wurde.</translation>
    </message>
    <message>
        <source>the journal&apos;s copy of the Calculator File is damaged</source>
        <translation>die Kopie der Rechnerdatei im Journal ist beschädigt</translation>
    </message>
    <message>
        <source>Part of the table could not be restored: the journal is damaged. It is kept in %1.</source>
        <translation>Ein Teil der Tabelle konnte nicht wiederhergestellt werden: Das Journal ist beschädigt. Es wird in %1 aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>Spoken</name>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>times</source>
        <translation>mal</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>geteilt durch</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>gleich</translation>
    </message>
</context>
<context>
    <name>TableCommands</name>
    <message>
        <source>Edit Calculation</source>
        <translation>Berechnung bearbeiten</translation>
    </message>
    <message>
        <source>Select a Value Calculation From the Table</source>
        <translation>Wählen Sie eine Wertberechnung aus der Tabelle</translation>
    </message>
    <message>
        <source>Select Calculation From the Table</source>
        <translation>Wählen Sie eine Berechnung aus der Tabelle</translation>
    </message>
    <message>
        <source>A Calculation must be selected from the Table to Delete.</source>
        <translation>Zum Löschen muss eine Berechnung in der Tabelle ausgewählt sein.</translation>
    </message>
    <message>
        <source>Delete Calculation</source>
        <translation>Berechnung löschen</translation>
    </message>
    <message>
        <source>Delete the this Calculation?</source>
        <translation>Diese Berechnung löschen?</translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation>Löschen?</translation>
    </message>
    <message>
        <source>Calculation deleted</source>
        <translation>Berechnung gelöscht</translation>
    </message>
    <message>
        <source>Table cleared</source>
        <translation>Tabelle geleert</translation>
    </message>
    <message>
        <source>No Calculation Description Found</source>
        <translation>Keine Berechnungsbeschreibung gefunden</translation>
    </message>
    <message>
        <source>Quillomark Calclator Search</source>
        <translation>Quillomark: Rechner durchsuchen</translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>%1 kopiert</translation>
    </message>
    <message>
        <source>Found in row %1 of %2</source>
        <translation>In Zeile %1 von %2 gefunden</translation>
    </message>
    <message>
        <source>Choose a number of a calculation</source>
        <translation>Wählen Sie eine Zahl einer Rechnung</translation>
    </message>
    <message>
        <source>Entry deleted</source>
        <translation>Eintrag gelöscht</translation>
    </message>
    <message>
        <source>Entry inserted</source>
        <translation>Eintrag eingefügt</translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Clear Table</source>
        <translation>Tabelle leeren</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Eintrag löschen</translation>
    </message>
    <message>
        <source>Insert Entry</source>
        <translation>Eintrag einfügen</translation>
    </message>
    <message>
        <source>Digit 0</source>
        <translation>Ziffer 0</translation>
    </message>
    <message>
        <source>Digit 1</source>
        <translation>Ziffer 1</translation>
    </message>
    <message>
        <source>Digit 2</source>
        <translation>Ziffer 2</translation>
    </message>
    <message>
        <source>Digit 3</source>
        <translation>Ziffer 3</translation>
    </message>
    <message>
        <source>Digit 4</source>
        <translation>Ziffer 4</translation>
    </message>
    <message>
        <source>Digit 5</source>
        <translation>Ziffer 5</translation>
    </message>
    <message>
        <source>Digit 6</source>
        <translation>Ziffer 6</translation>
    </message>
    <message>
        <source>Digit 7</source>
        <translation>Ziffer 7</translation>
    </message>
    <message>
        <source>Digit 8</source>
        <translation>Ziffer 8</translation>
    </message>
    <message>
        <source>Digit 9</source>
        <translation>Ziffer 9</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividieren</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Addieren</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplizieren</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Subtrahieren</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Ist gleich</translation>
    </message>
    <message>
        <source>Decimal Point</source>
        <translation>Dezimaltrennzeichen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Clear Entry</source>
        <translation>Eingabe löschen</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
</context>
<context>
    <name>UndoHistory</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>%1 is a folder, not a regular file</source>
        <translation>%1 ist ein Ordner, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is a FIFO, not a regular file</source>
        <translation>%1 ist ein FIFO, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is a device, not a regular file</source>
        <translation>%1 ist ein Gerät, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is a socket, not a regular file</source>
        <translation>%1 ist ein Socket, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine gewöhnliche Datei</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Calculator version %1</source>
        <translation>Rechner, Version %1</translation>
    </message>
    <message>
        <source>Quillomark Information Technology Calculator</source>
        <translation>Quillomark Information Technology Rechner</translation>
    </message>
    <message>
        <source>Questions and comments are welcome by letter to Quillomark Information Technology.</source>
        <translation>Fragen und Anmerkungen sind per Brief an Quillomark Information Technology willkommen.</translation>
    </message>
    <message>
        <source>Warning: this computer program is protected by copyright law and international treaties. Unauthorized reproduction or distribution of this program, or any portion of it, may result in severe civil and criminal penalties.</source>
        <translation>Warnung: Dieses Computerprogramm ist durch das Urheberrecht und internationale Verträge geschützt. Unerlaubte Vervielfältigung oder Verbreitung dieses Programms oder eines Teils davon kann schwere zivil- und strafrechtliche Folgen haben.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Quillomark logo</source>
        <translation>Quillomark-Logo</translation>
    </message>
</context>
<context>
    <name>frmCalc</name>
    <message>
        <source>   Calculator &amp;Description   </source>
        <translation>   Rechner&amp;beschreibung   </translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Read-out</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>The number being keyed, or the last result</source>
        <translation>Die Zahl, die eingegeben wird, oder das letzte Ergebnis</translation>
    </message>
    <message>
        <source>Digit %1</source>
        <translation>Ziffer %1</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividieren</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Addieren</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplizieren</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Subtrahieren</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Ist gleich</translation>
    </message>
    <message>
        <source>Operator %1</source>
        <translation>Operator %1</translation>
    </message>
    <message>
        <source>Decimal point</source>
        <translation>Dezimaltrennzeichen</translation>
    </message>
    <message>
        <source>Starts the decimals of the number</source>
        <translation>Beginnt die Nachkommastellen der Zahl</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Clears the calculation</source>
        <translation>Löscht die Berechnung</translation>
    </message>
    <message>
        <source>Clear entry</source>
        <translation>Eingabe löschen</translation>
    </message>
    <message>
        <source>Clears the number being keyed</source>
        <translation>Löscht die Zahl, die eingegeben wird</translation>
    </message>
    <message>
        <source>Calculation Table</source>
        <translation>Rechentabelle</translation>
    </message>
    <message>
        <source>Clear &amp;Table</source>
        <translation>Tabelle &amp;leeren</translation>
    </message>
    <message>
        <source>Empties the Calculation Table</source>
        <translation>Leert die Rechentabelle</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Calculation &amp;Table</source>
        <translation>Rechen&amp;tabelle</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Go To</source>
        <translation>&amp;Gehe zu</translation>
    </message>
    <message>
        <source>&amp;Previous Row</source>
        <translation>&amp;Vorherige Zeile</translation>
    </message>
    <message>
        <source>&amp;Next Row</source>
        <translation>&amp;Nächste Zeile</translation>
    </message>
    <message>
        <source>Previous &amp;Column</source>
        <translation>Vorherige &amp;Spalte</translation>
    </message>
    <message>
        <source>Next C&amp;olumn</source>
        <translation>Nächste S&amp;palte</translation>
    </message>
    <message>
        <source>&amp;First Row</source>
        <translation>&amp;Erste Zeile</translation>
    </message>
    <message>
        <source>&amp;Entry Row</source>
        <translation>E&amp;ingabezeile</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Quillomark logo</source>
        <translation>Quillomark-Logo</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Edits the selected row of the Calculation Table</source>
        <translation>Bearbeitet die ausgewählte Zeile der Rechentabelle</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Deletes the calculation of the selected row</source>
        <translation>Löscht die Berechnung der ausgewählten Zeile</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Finds a calculation by its description</source>
        <translation>Findet eine Berechnung anhand ihrer Beschreibung</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>&amp;Calculation Table</source>
        <translation>&amp;Rechentabelle</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>Be&amp;rechnen</translation>
    </message>
    <message>
        <source>Digit %1 (%1)</source>
        <translation>Ziffer %1 (%1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Decimal point (%1)</source>
        <translation>Dezimaltrennzeichen (%1)</translation>
    </message>
    <message>
        <source>Decimal point (%1 or %2)</source>
        <translation>Dezimaltrennzeichen (%1 oder %2)</translation>
    </message>
    <message>
        <source>Clear (no key on the keyboard)</source>
        <translation>Löschen (keine Taste auf der Tastatur)</translation>
    </message>
    <message>
        <source>Clear entry (Esc, Backspace)</source>
        <translation>Eingabe löschen (Esc, Rücktaste)</translation>
    </message>
    <message>
        <source>Clear Table (%1)</source>
        <translation>Tabelle leeren (%1)</translation>
    </message>
    <message>
        <source>&amp;Export as CSV...</source>
        <translation>Als CSV e&amp;xportieren …</translation>
    </message>
    <message>
        <source>&amp;Copy Result</source>
        <translation>Ergebnis &amp;kopieren</translation>
    </message>
    <message>
        <source>Edit (%1)</source>
        <translation>Bearbeiten (%1)</translation>
    </message>
    <message>
        <source>Delete the calculation of the selected row</source>
        <translation>Die Berechnung der ausgewählten Zeile löschen</translation>
    </message>
    <message>
        <source>Search the descriptions (Calculation Table menu, Search)</source>
        <translation>Die Beschreibungen durchsuchen (Menü Rechentabelle, Suchen)</translation>
    </message>
    <message>
        <source>Keypad</source>
        <translation>Tastenfeld</translation>
    </message>
    <message>
        <source>Copy Table</source>
        <translation>Tabelle kopieren</translation>
    </message>
    <message>
        <source>&amp;Delete Entry</source>
        <translation>&amp;Eintrag löschen</translation>
    </message>
    <message>
        <source>&amp;Insert Entry</source>
        <translation>Eintrag ei&amp;nfügen</translation>
    </message>
    <message>
        <source>Items: %1</source>
        <translation>Posten: %1</translation>
    </message>
    <message>
        <source>Grand total: %1</source>
        <translation>Gesamtsumme: %1</translation>
    </message>
    <message>
        <source>&amp;Float</source>
        <translation>&amp;Gleitkomma</translation>
    </message>
    <message>
        <source>&amp;0</source>
        <translation>&amp;0</translation>
    </message>
    <message>
        <source>&amp;2</source>
        <translation>&amp;2</translation>
    </message>
    <message>
        <source>&amp;3</source>
        <translation>&amp;3</translation>
    </message>
    <message>
        <source>&amp;4</source>
        <translation>&amp;4</translation>
    </message>
    <message>
        <source>&amp;5/4</source>
        <translation>&amp;5/4</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>A&amp;ufrunden</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>A&amp;bschneiden</translation>
    </message>
    <message>
        <source>Digit &amp;Grouping</source>
        <translation>&amp;Zifferngruppierung</translation>
    </message>
    <message>
        <source>&amp;Add Mode</source>
        <translation>&amp;Addiermodus</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Decimal Places</source>
        <translation>&amp;Nachkommastellen</translation>
    </message>
    <message>
        <source>&amp;Rounding</source>
        <translation>&amp;Rundung</translation>
    </message>
</context>
<context>
    <name>frmCalcDetails</name>
    <message>
        <source>Calculation</source>
        <translation>Berechnung</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Beschreibung</translation>
    </message>
    <message>
        <source>&amp;Number</source>
        <translation>&amp;Zahl</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>Be&amp;rechnen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Operator</source>
        <translation>&amp;Operator</translation>
    </message>
</context>
<context>
    <name>frmSearch</name>
    <message>
        <source>Quillomark Information Technology Search</source>
        <translation>Quillomark Information Technology: Suche</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Beschreibung</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
</TS>
