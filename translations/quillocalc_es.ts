<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>CalcDetails</name>
    <message>
        <source>Number must have a value.</source>
        <translation>El número debe tener un valor.</translation>
    </message>
    <message>
        <source>Calculation</source>
        <translation>Cálculo</translation>
    </message>
</context>
<context>
    <name>CalcTable</name>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Operator or result</source>
        <translation>Operador o resultado</translation>
    </message>
</context>
<context>
    <name>Calculator</name>
    <message>
        <source>Quillomark Information Technology Calculator - </source>
        <translation>Calculadora Quillomark Information Technology - </translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Muestra la ayuda de las opciones de la línea de órdenes.</translation>
    </message>
    <message>
        <source>Displays help, the toolkit&apos;s options too.</source>
        <translation>Muestra la ayuda, también la de las opciones del toolkit.</translation>
    </message>
    <message>
        <source>A tape calculator: every number keyed is recorded with its description and operator.</source>
        <translation>Una calculadora de cinta: cada número tecleado se anota con su descripción y su operador.</translation>
    </message>
    <message>
        <source>A Calculator File (.cal) to open.</source>
        <translation>Un archivo de calculadora (.cal) que abrir.</translation>
    </message>
    <message>
        <source>
Options of the toolkit (see Qt&apos;s documentation):
</source>
        <translation>
Opciones del toolkit (véase la documentación de Qt):
</translation>
    </message>
    <message>
        <source>: give at most one Calculator File
</source>
        <translation>: indique como mucho un archivo de calculadora
</translation>
    </message>
    <message>
        <source>: %1 cannot be opened: its name is not valid text in this system&apos;s encoding; the table is untitled
</source>
        <translation>: %1 no se puede abrir: su nombre no es un texto válido en la codificación de este sistema; la tabla queda sin título
</translation>
    </message>
    <message>
        <source>: %1 is not a Calculator File (its name does not end in &quot;cal&quot;); the table is untitled
</source>
        <translation>: %1 no es un archivo de calculadora (su nombre no termina en «cal»); la tabla queda sin título
</translation>
    </message>
    <message>
        <source>: %1 does not exist or is no file; the table is untitled
</source>
        <translation>: %1 no existe o no es un archivo; la tabla queda sin título
</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Save Calculator Table?</source>
        <translation>¿Guardar la tabla de cálculos?</translation>
    </message>
    <message>
        <source> Quillomark Save Table?</source>
        <translation> Quillomark: ¿guardar la tabla?</translation>
    </message>
    <message>
        <source>The Calculator File has been changed by another program since it was opened. Overwrite it?</source>
        <translation>Otro programa ha cambiado el archivo de calculadora desde que se abrió. ¿Sobrescribirlo?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>The Calculator File could not be saved.</source>
        <translation>No se pudo guardar el archivo de calculadora.</translation>
    </message>
    <message>
        <source>The file changed while it was read.</source>
        <translation>El archivo cambió mientras se leía.</translation>
    </message>
    <message>
        <source>The Calculator File could not be opened.</source>
        <translation>No se pudo abrir el archivo de calculadora.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>This Calculator File already exists. Replace existing Calculator File by over writing it?</source>
        <translation>Este archivo de calculadora ya existe. ¿Reemplazar el archivo existente sobrescribiéndolo?</translation>
    </message>
    <message>
        <source>Over Write?</source>
        <translation>¿Sobrescribir?</translation>
    </message>
    <message>
        <source>The Calculation Table could not be printed.</source>
        <translation>No se pudo imprimir la tabla de cálculos.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>This file already exists. Replace it by over writing it?</source>
        <translation>Este archivo ya existe. ¿Reemplazarlo sobrescribiéndolo?</translation>
    </message>
    <message>
        <source>The Calculation Table could not be exported.</source>
        <translation>No se pudo exportar la tabla de cálculos.</translation>
    </message>
    <message>
        <source>Export as CSV</source>
        <translation>Exportar como CSV</translation>
    </message>
    <message>
        <source>Printed 1 page</source>
        <translation>1 página impresa</translation>
    </message>
    <message>
        <source>Printed %1 pages</source>
        <translation>%1 páginas impresas</translation>
    </message>
    <message>
        <source>Printing cancelled</source>
        <translation>Impresión cancelada</translation>
    </message>
    <message>
        <source>%1 is a Calculator File. Replace it with the exported table?</source>
        <translation>%1 es un archivo de calculadora. ¿Reemplazarlo con la tabla exportada?</translation>
    </message>
    <message>
        <source>%1 is the Calculator File of this table, which an export or a print may not replace.</source>
        <translation>%1 es el archivo de calculadora de esta tabla; una exportación o una impresión no puede reemplazarlo.</translation>
    </message>
    <message>
        <source>Opened %1, 1 row</source>
        <translation>%1 abierto, 1 fila</translation>
    </message>
    <message>
        <source>Opened %1, %2 rows</source>
        <translation>%1 abierto, %2 filas</translation>
    </message>
    <message>
        <source>Exported 1 row</source>
        <translation>1 fila exportada</translation>
    </message>
    <message>
        <source>Exported %1 rows</source>
        <translation>%1 filas exportadas</translation>
    </message>
</context>
<context>
    <name>GridAccessible</name>
    <message>
        <source>Row %1</source>
        <translation>Fila %1</translation>
    </message>
</context>
<context>
    <name>GridCalculate</name>
    <message>
        <source>Can&apos;t divide by zero</source>
        <translation>No se puede dividir entre cero</translation>
    </message>
    <message>
        <source>Calculator Division</source>
        <translation>Calculadora: división</translation>
    </message>
</context>
<context>
    <name>GridView</name>
    <message>
        <source>empty</source>
        <translation>vacía</translation>
    </message>
    <message>
        <source>row %1 of %2</source>
        <translation>fila %1 de %2</translation>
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
        <translation>La tabla sin guardar no puede ponerse a salvo: %1. Guárdela para conservarla.</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calculadora</translation>
    </message>
    <message>
        <source>%1 is not a full path</source>
        <translation>%1 no es una ruta completa</translation>
    </message>
    <message>
        <source>the folder %1 is not yours alone</source>
        <translation>la carpeta %1 no es solo suya</translation>
    </message>
    <message>
        <source>the Calculator File changed since it was read</source>
        <translation>el archivo de calculadora cambió desde que se leyó</translation>
    </message>
</context>
<context>
    <name>Keypad</name>
    <message>
        <source>Calculator</source>
        <translation>Calculadora</translation>
    </message>
    <message>
        <source>Can&apos;t divide by zero</source>
        <translation>No se puede dividir entre cero</translation>
    </message>
    <message>
        <source>The result is too large for the calculator.</source>
        <translation>El resultado es demasiado grande para la calculadora.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Calculator Files (*.cal)</source>
        <translation>Archivos de calculadora (*.cal)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>QtDesktop</name>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurar</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Descartar</translation>
    </message>
    <message>
        <source>Opening the Calculator File...</source>
        <translation>Abriendo el archivo de calculadora…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Printing the Calculation Table...</source>
        <translation>Imprimiendo la tabla de cálculos…</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>the Calculator File it was built on has changed since</source>
        <translation>el archivo de calculadora en que se basaba ha cambiado desde entonces</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 fila</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 filas</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>The calculator was closed without saving its table. Restore the Calculation Table from %1?</source>
        <translation>La calculadora se cerró sin guardar su tabla. ¿Restaurar la tabla de cálculos del %1?</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>The unsaved table of %1 could not be read: %2. It is kept in %3.</source>
        <translation>No se pudo leer la tabla sin guardar de las %1: %2. Se conserva en %3.</translation>
    </message>
    <message>
        <source>it is not a journal of this program</source>
        <translation>no es un diario de este programa</translation>
    </message>
    <message>
        <source>The unsaved table of %1 could not be restored: none of it had reached the disk.</source>
        <translation>No se pudo restaurar la tabla sin guardar de las %1: nada de ella había llegado al disco.</translation>
    </message>
    <message>
        <source>the journal is damaged</source>
        <translation>el diario está dañado</translation>
    </message>
    <message>
        <source>The unsaved table of %1 could not be restored: %2. It is kept in %3.</source>
        <translation>No se pudo restaurar la tabla sin guardar de las %1: %2. Se conserva en %3.</translation>
    </message>
    <message>
        <source>Part of the table could not be restored.</source>
        <translation>No se pudo restaurar una parte de la tabla.</translation>
    </message>
    <message>
        <source>The Calculator File %1 has been changed by another program since this table was opened or saved.</source>
        <translation>Otro programa ha cambiado el archivo de calculadora %1 desde que esta tabla se abrió o se guardó.</translation>
    </message>
    <message>
        <source>the journal&apos;s copy of the Calculator File is damaged</source>
        <translation>la copia del archivo de calculadora en el diario está dañada</translation>
    </message>
    <message>
        <source>Part of the table could not be restored: the journal is damaged. It is kept in %1.</source>
        <translation>No se pudo restaurar una parte de la tabla: el diario está dañado. Se conserva en %1.</translation>
    </message>
</context>
<context>
    <name>Spoken</name>
    <message>
        <source>plus</source>
        <translation>más</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>menos</translation>
    </message>
    <message>
        <source>times</source>
        <translation>por</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>dividido entre</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>igual a</translation>
    </message>
</context>
<context>
    <name>TableCommands</name>
    <message>
        <source>Edit Calculation</source>
        <translation>Editar el cálculo</translation>
    </message>
    <message>
        <source>Select a Value Calculation From the Table</source>
        <translation>Seleccione un cálculo de valor de la tabla</translation>
    </message>
    <message>
        <source>Select Calculation From the Table</source>
        <translation>Seleccione un cálculo de la tabla</translation>
    </message>
    <message>
        <source>A Calculation must be selected from the Table to Delete.</source>
        <translation>Para eliminar hay que seleccionar un cálculo de la tabla.</translation>
    </message>
    <message>
        <source>Delete Calculation</source>
        <translation>Eliminar el cálculo</translation>
    </message>
    <message>
        <source>Delete the this Calculation?</source>
        <translation>¿Eliminar este cálculo?</translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation>¿Eliminar?</translation>
    </message>
    <message>
        <source>Calculation deleted</source>
        <translation>Cálculo eliminado</translation>
    </message>
    <message>
        <source>Table cleared</source>
        <translation>Tabla vaciada</translation>
    </message>
    <message>
        <source>No Calculation Description Found</source>
        <translation>No se encontró ninguna descripción de cálculo</translation>
    </message>
    <message>
        <source>Quillomark Calclator Search</source>
        <translation>Quillomark: búsqueda en la calculadora</translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>%1 copiado</translation>
    </message>
    <message>
        <source>Found in row %1 of %2</source>
        <translation>Encontrado en la fila %1 de %2</translation>
    </message>
    <message>
        <source>Choose a number of a calculation</source>
        <translation>Elija un número de un cálculo</translation>
    </message>
    <message>
        <source>Entry deleted</source>
        <translation>Entrada eliminada</translation>
    </message>
    <message>
        <source>Entry inserted</source>
        <translation>Entrada insertada</translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambio</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Clear Table</source>
        <translation>Vaciar tabla</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Deshacer: %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rehacer: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Eliminar entrada</translation>
    </message>
    <message>
        <source>Insert Entry</source>
        <translation>Insertar entrada</translation>
    </message>
    <message>
        <source>Digit 0</source>
        <translation>Dígito 0</translation>
    </message>
    <message>
        <source>Digit 1</source>
        <translation>Dígito 1</translation>
    </message>
    <message>
        <source>Digit 2</source>
        <translation>Dígito 2</translation>
    </message>
    <message>
        <source>Digit 3</source>
        <translation>Dígito 3</translation>
    </message>
    <message>
        <source>Digit 4</source>
        <translation>Dígito 4</translation>
    </message>
    <message>
        <source>Digit 5</source>
        <translation>Dígito 5</translation>
    </message>
    <message>
        <source>Digit 6</source>
        <translation>Dígito 6</translation>
    </message>
    <message>
        <source>Digit 7</source>
        <translation>Dígito 7</translation>
    </message>
    <message>
        <source>Digit 8</source>
        <translation>Dígito 8</translation>
    </message>
    <message>
        <source>Digit 9</source>
        <translation>Dígito 9</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividir</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Sumar</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplicar</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Restar</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Igual</translation>
    </message>
    <message>
        <source>Decimal Point</source>
        <translation>Separador decimal</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Clear Entry</source>
        <translation>Borrar la entrada</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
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
        <translation>%1 es una carpeta, no un archivo normal</translation>
    </message>
    <message>
        <source>%1 is a FIFO, not a regular file</source>
        <translation>%1 es una FIFO, no un archivo normal</translation>
    </message>
    <message>
        <source>%1 is a device, not a regular file</source>
        <translation>%1 es un dispositivo, no un archivo normal</translation>
    </message>
    <message>
        <source>%1 is a socket, not a regular file</source>
        <translation>%1 es un socket, no un archivo normal</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 no es un archivo normal</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Calculator version %1</source>
        <translation>Calculadora, versión %1</translation>
    </message>
    <message>
        <source>Quillomark Information Technology Calculator</source>
        <translation>Calculadora Quillomark Information Technology</translation>
    </message>
    <message>
        <source>Questions and comments are welcome by letter to Quillomark Information Technology.</source>
        <translation>Las preguntas y los comentarios son bienvenidos por carta a Quillomark Information Technology.</translation>
    </message>
    <message>
        <source>Warning: this computer program is protected by copyright law and international treaties. Unauthorized reproduction or distribution of this program, or any portion of it, may result in severe civil and criminal penalties.</source>
        <translation>Advertencia: este programa informático está protegido por las leyes de derechos de autor y los tratados internacionales. La reproducción o distribución no autorizada de este programa, o de cualquier parte de él, puede dar lugar a graves sanciones civiles y penales.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Quillomark logo</source>
        <translation>Logotipo de Quillomark</translation>
    </message>
</context>
<context>
    <name>frmCalc</name>
    <message>
        <source>   Calculator &amp;Description   </source>
        <translation>   &amp;Descripción de la calculadora   </translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Read-out</source>
        <translation>Visor</translation>
    </message>
    <message>
        <source>The number being keyed, or the last result</source>
        <translation>El número que se teclea, o el último resultado</translation>
    </message>
    <message>
        <source>Digit %1</source>
        <translation>Dígito %1</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividir</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Sumar</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplicar</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Restar</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Igual</translation>
    </message>
    <message>
        <source>Operator %1</source>
        <translation>Operador %1</translation>
    </message>
    <message>
        <source>Decimal point</source>
        <translation>Separador decimal</translation>
    </message>
    <message>
        <source>Starts the decimals of the number</source>
        <translation>Empieza los decimales del número</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Clears the calculation</source>
        <translation>Borra el cálculo</translation>
    </message>
    <message>
        <source>Clear entry</source>
        <translation>Borrar la entrada</translation>
    </message>
    <message>
        <source>Clears the number being keyed</source>
        <translation>Borra el número que se teclea</translation>
    </message>
    <message>
        <source>Calculation Table</source>
        <translation>Tabla de cálculos</translation>
    </message>
    <message>
        <source>Clear &amp;Table</source>
        <translation>&amp;Vaciar tabla</translation>
    </message>
    <message>
        <source>Empties the Calculation Table</source>
        <translation>Vacía la tabla de cálculos</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Guardar &amp;como</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Calculation &amp;Table</source>
        <translation>&amp;Tabla de cálculos</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <source>&amp;Go To</source>
        <translation>&amp;Ir a</translation>
    </message>
    <message>
        <source>&amp;Previous Row</source>
        <translation>Fila &amp;anterior</translation>
    </message>
    <message>
        <source>&amp;Next Row</source>
        <translation>Fila &amp;siguiente</translation>
    </message>
    <message>
        <source>Previous &amp;Column</source>
        <translation>&amp;Columna anterior</translation>
    </message>
    <message>
        <source>Next C&amp;olumn</source>
        <translation>C&amp;olumna siguiente</translation>
    </message>
    <message>
        <source>&amp;First Row</source>
        <translation>&amp;Primera fila</translation>
    </message>
    <message>
        <source>&amp;Entry Row</source>
        <translation>Fila de &amp;entrada</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>Quillomark logo</source>
        <translation>Logotipo de Quillomark</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Edits the selected row of the Calculation Table</source>
        <translation>Edita la fila seleccionada de la tabla de cálculos</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Deletes the calculation of the selected row</source>
        <translation>Elimina el cálculo de la fila seleccionada</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Finds a calculation by its description</source>
        <translation>Encuentra un cálculo por su descripción</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>&amp;Calculation Table</source>
        <translation>Tabla de &amp;cálculos</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>&amp;Calcular</translation>
    </message>
    <message>
        <source>Digit %1 (%1)</source>
        <translation>Dígito %1 (%1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Decimal point (%1)</source>
        <translation>Separador decimal (%1)</translation>
    </message>
    <message>
        <source>Decimal point (%1 or %2)</source>
        <translation>Separador decimal (%1 o %2)</translation>
    </message>
    <message>
        <source>Clear (no key on the keyboard)</source>
        <translation>Borrar (ninguna tecla del teclado)</translation>
    </message>
    <message>
        <source>Clear entry (Esc, Backspace)</source>
        <translation>Borrar la entrada (Esc, Retroceso)</translation>
    </message>
    <message>
        <source>Clear Table (%1)</source>
        <translation>Vaciar tabla (%1)</translation>
    </message>
    <message>
        <source>&amp;Export as CSV...</source>
        <translation>E&amp;xportar como CSV…</translation>
    </message>
    <message>
        <source>&amp;Copy Result</source>
        <translation>&amp;Copiar resultado</translation>
    </message>
    <message>
        <source>Edit (%1)</source>
        <translation>Editar (%1)</translation>
    </message>
    <message>
        <source>Delete the calculation of the selected row</source>
        <translation>Eliminar el cálculo de la fila seleccionada</translation>
    </message>
    <message>
        <source>Search the descriptions (Calculation Table menu, Search)</source>
        <translation>Buscar en las descripciones (menú Tabla de cálculos, Buscar)</translation>
    </message>
    <message>
        <source>Keypad</source>
        <translation>Teclado numérico</translation>
    </message>
    <message>
        <source>Copy Table</source>
        <translation>Copiar la tabla</translation>
    </message>
    <message>
        <source>&amp;Delete Entry</source>
        <translation>Eliminar e&amp;ntrada</translation>
    </message>
    <message>
        <source>&amp;Insert Entry</source>
        <translation>Insertar entr&amp;ada</translation>
    </message>
    <message>
        <source>Items: %1</source>
        <translation>Partidas: %1</translation>
    </message>
    <message>
        <source>Grand total: %1</source>
        <translation>Total general: %1</translation>
    </message>
    <message>
        <source>&amp;Float</source>
        <translation>&amp;Flotante</translation>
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
        <translation>&amp;Arriba</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>&amp;Truncar</translation>
    </message>
    <message>
        <source>Digit &amp;Grouping</source>
        <translation>&amp;Agrupación de dígitos</translation>
    </message>
    <message>
        <source>&amp;Add Mode</source>
        <translation>&amp;Modo suma</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Decimal Places</source>
        <translation>&amp;Decimales</translation>
    </message>
    <message>
        <source>&amp;Rounding</source>
        <translation>&amp;Redondeo</translation>
    </message>
</context>
<context>
    <name>frmCalcDetails</name>
    <message>
        <source>Calculation</source>
        <translation>Cálculo</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Descripción</translation>
    </message>
    <message>
        <source>&amp;Number</source>
        <translation>&amp;Número</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>&amp;Calcular</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>C&amp;ancelar</translation>
    </message>
    <message>
        <source>&amp;Operator</source>
        <translation>&amp;Operador</translation>
    </message>
</context>
<context>
    <name>frmSearch</name>
    <message>
        <source>Quillomark Information Technology Search</source>
        <translation>Quillomark Information Technology: búsqueda</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Descripción</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
</TS>
