<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CalcDetails</name>
    <message>
        <source>Number must have a value.</source>
        <translation>Le nombre doit avoir une valeur.</translation>
    </message>
    <message>
        <source>Calculation</source>
        <translation>Calcul</translation>
    </message>
</context>
<context>
    <name>CalcTable</name>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Operator or result</source>
        <translation>Opérateur ou résultat</translation>
    </message>
</context>
<context>
    <name>Calculator</name>
    <message>
        <source>Quillomark Information Technology Calculator - </source>
        <translation>Calculatrice Quillomark Information Technology - </translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Affiche l’aide sur les options de la ligne de commande.</translation>
    </message>
    <message>
        <source>Displays help, the toolkit&apos;s options too.</source>
        <translation>Affiche l’aide, options de la boîte à outils comprises.</translation>
    </message>
    <message>
        <source>A tape calculator: every number keyed is recorded with its description and operator.</source>
        <translation>Une calculatrice à bande : chaque nombre saisi est noté avec sa description et son opérateur.</translation>
    </message>
    <message>
        <source>A Calculator File (.cal) to open.</source>
        <translation>Un fichier de calculatrice (.cal) à ouvrir.</translation>
    </message>
    <message>
        <source>
Options of the toolkit (see Qt&apos;s documentation):
</source>
        <translation>
Options de la boîte à outils (voir la documentation de Qt) :
</translation>
    </message>
    <message>
        <source>: give at most one Calculator File
</source>
        <translation> : indiquez au plus un fichier de calculatrice
</translation>
    </message>
    <message>
        <source>: %1 cannot be opened: its name is not valid text in this system&apos;s encoding; the table is untitled
</source>
        <translation> : %1 ne peut pas être ouvert : son nom n’est pas un texte valide dans l’encodage de ce système ; le tableau est sans titre
</translation>
    </message>
    <message>
        <source>: %1 is not a Calculator File (its name does not end in &quot;cal&quot;); the table is untitled
</source>
        <translation> : %1 n’est pas un fichier de calculatrice (son nom ne se termine pas par « cal ») ; le tableau est sans titre
</translation>
    </message>
    <message>
        <source>: %1 does not exist or is no file; the table is untitled
</source>
        <translation> : %1 n’existe pas ou n’est pas un fichier ; le tableau est sans titre
</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Save Calculator Table?</source>
        <translation>Enregistrer le tableau de calcul ?</translation>
    </message>
    <message>
        <source> Quillomark Save Table?</source>
        <translation> Quillomark : enregistrer le tableau ?</translation>
    </message>
    <message>
        <source>The Calculator File has been changed by another program since it was opened. Overwrite it?</source>
        <translation>Le fichier de calculatrice a été modifié par un autre programme depuis son ouverture. L’écraser ?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>The Calculator File could not be saved.</source>
        <translation>Le fichier de calculatrice n’a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>The file changed while it was read.</source>
        <translation>Le fichier a changé pendant sa lecture.</translation>
    </message>
    <message>
        <source>The Calculator File could not be opened.</source>
        <translation>Le fichier de calculatrice n’a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>This Calculator File already exists. Replace existing Calculator File by over writing it?</source>
        <translation>Ce fichier de calculatrice existe déjà. Remplacer le fichier existant en l’écrasant ?</translation>
    </message>
    <message>
        <source>Over Write?</source>
        <translation>Écraser ?</translation>
    </message>
    <message>
        <source>The Calculation Table could not be printed.</source>
        <translation>Le tableau de calcul n’a pas pu être imprimé.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>This file already exists. Replace it by over writing it?</source>
        <translation>Ce fichier existe déjà. Le remplacer en l’écrasant ?</translation>
    </message>
    <message>
        <source>The Calculation Table could not be exported.</source>
        <translation>Le tableau de calcul n’a pas pu être exporté.</translation>
    </message>
    <message>
        <source>Export as CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message>
        <source>Printed 1 page</source>
        <translation>1 page imprimée</translation>
    </message>
    <message>
        <source>Printed %1 pages</source>
        <translation>%1 pages imprimées</translation>
    </message>
    <message>
        <source>Printing cancelled</source>
        <translation>Impression annulée</translation>
    </message>
    <message>
        <source>%1 is a Calculator File. Replace it with the exported table?</source>
        <translation>%1 est un fichier de calculatrice. Le remplacer par la table exportée ?</translation>
    </message>
    <message>
        <source>%1 is the Calculator File of this table, which an export or a print may not replace.</source>
        <translation>%1 est le fichier de calculatrice de cette table ; une exportation ou une impression ne peut pas le remplacer.</translation>
    </message>
    <message>
        <source>Opened %1, 1 row</source>
        <translation>%1 ouvert, 1 ligne</translation>
    </message>
    <message>
        <source>Opened %1, %2 rows</source>
        <translation>%1 ouvert, %2 lignes</translation>
    </message>
    <message>
        <source>Exported 1 row</source>
        <translation>1 ligne exportée</translation>
    </message>
    <message>
        <source>Exported %1 rows</source>
        <translation>%1 lignes exportées</translation>
    </message>
</context>
<context>
    <name>GridAccessible</name>
    <message>
        <source>Row %1</source>
        <translation>Ligne %1</translation>
    </message>
</context>
<context>
    <name>GridCalculate</name>
    <message>
        <source>Can&apos;t divide by zero</source>
        <translation>Division par zéro impossible</translation>
    </message>
    <message>
        <source>Calculator Division</source>
        <translation>Calculatrice : division</translation>
    </message>
</context>
<context>
    <name>GridView</name>
    <message>
        <source>empty</source>
        <translation>vide</translation>
    </message>
    <message>
        <source>row %1 of %2</source>
        <translation>ligne %1 sur %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>column, row</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>where, the cell&apos;s text</comment>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>The unsaved table cannot be kept safe: %1. Save it to keep it.</source>
        <translation>Le tableau non enregistré ne peut pas être mis à l’abri : %1. Enregistrez-le pour le garder.</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calculatrice</translation>
    </message>
    <message>
        <source>%1 is not a full path</source>
        <translation>%1 n’est pas un chemin complet</translation>
    </message>
    <message>
        <source>the folder %1 is not yours alone</source>
        <translation>le dossier %1 n’est pas à vous seul</translation>
    </message>
    <message>
        <source>the Calculator File changed since it was read</source>
        <translation>le fichier de calculatrice a changé depuis sa lecture</translation>
    </message>
</context>
<context>
    <name>Keypad</name>
    <message>
        <source>Calculator</source>
        <translation>Calculatrice</translation>
    </message>
    <message>
        <source>Can&apos;t divide by zero</source>
        <translation>Division par zéro impossible</translation>
    </message>
    <message>
        <source>The result is too large for the calculator.</source>
        <translation>Le résultat est trop grand pour la calculatrice.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Calculator Files (*.cal)</source>
        <translation>Fichiers de calculatrice (*.cal)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>QtDesktop</name>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurer</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Abandonner</translation>
    </message>
    <message>
        <source>Opening the Calculator File...</source>
        <translation>Ouverture du fichier de calculatrice…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Printing the Calculation Table...</source>
        <translation>Impression du tableau de calcul…</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>the Calculator File it was built on has changed since</source>
        <translation>le fichier de calculatrice sur lequel il reposait a changé depuis</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 ligne</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 lignes</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>The calculator was closed without saving its table. Restore the Calculation Table from %1?</source>
        <translation>La calculatrice a été fermée sans enregistrer son tableau. Restaurer le tableau de calcul du %1 ?</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>The unsaved table of %1 could not be read: %2. It is kept in %3.</source>
        <translation>Le tableau non enregistré de %1 n’a pas pu être lu : %2. Il est conservé dans %3.</translation>
    </message>
    <message>
        <source>it is not a journal of this program</source>
        <translation>ce n’est pas un journal de ce programme</translation>
    </message>
    <message>
        <source>The unsaved table of %1 could not be restored: none of it had reached the disk.</source>
        <translation>Le tableau non enregistré de %1 n’a pas pu être restauré : rien n’en avait atteint le disque.</translation>
    </message>
    <message>
        <source>the journal is damaged</source>
        <translation>le journal est endommagé</translation>
    </message>
    <message>
        <source>The unsaved table of %1 could not be restored: %2. It is kept in %3.</source>
        <translation>Le tableau non enregistré de %1 n’a pas pu être restauré : %2. Il est conservé dans %3.</translation>
    </message>
    <message>
        <source>Part of the table could not be restored.</source>
        <translation>Une partie du tableau n’a pas pu être restaurée.</translation>
    </message>
    <message>
        <source>The Calculator File %1 has been changed by another program since this table was opened or saved.</source>
        <translation>Le fichier de calculatrice %1 a été modifié par un autre programme depuis que ce tableau a été ouvert ou enregistré.</translation>
    </message>
    <message>
        <source>the journal&apos;s copy of the Calculator File is damaged</source>
        <translation>la copie du fichier de calculatrice dans le journal est endommagée</translation>
    </message>
    <message>
        <source>Part of the table could not be restored: the journal is damaged. It is kept in %1.</source>
        <translation>Une partie du tableau n’a pas pu être restaurée : le journal est endommagé. Il est conservé dans %1.</translation>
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
        <translation>moins</translation>
    </message>
    <message>
        <source>times</source>
        <translation>fois</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>divisé par</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>égale</translation>
    </message>
</context>
<context>
    <name>TableCommands</name>
    <message>
        <source>Edit Calculation</source>
        <translation>Modifier le calcul</translation>
    </message>
    <message>
        <source>Select a Value Calculation From the Table</source>
        <translation>Choisissez un calcul de valeur dans le tableau</translation>
    </message>
    <message>
        <source>Select Calculation From the Table</source>
        <translation>Choisissez un calcul dans le tableau</translation>
    </message>
    <message>
        <source>A Calculation must be selected from the Table to Delete.</source>
        <translation>Un calcul doit être choisi dans le tableau pour être supprimé.</translation>
    </message>
    <message>
        <source>Delete Calculation</source>
        <translation>Supprimer le calcul</translation>
    </message>
    <message>
        <source>Delete the this Calculation?</source>
        <translation>Supprimer ce calcul ?</translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation>Supprimer ?</translation>
    </message>
    <message>
        <source>Calculation deleted</source>
        <translation>Calcul supprimé</translation>
    </message>
    <message>
        <source>Table cleared</source>
        <translation>Tableau vidé</translation>
    </message>
    <message>
        <source>No Calculation Description Found</source>
        <translation>Aucune description de calcul trouvée</translation>
    </message>
    <message>
        <source>Quillomark Calclator Search</source>
        <translation>Quillomark : recherche dans la calculatrice</translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>%1 copié</translation>
    </message>
    <message>
        <source>Found in row %1 of %2</source>
        <translation>Trouvé à la ligne %1 sur %2</translation>
    </message>
    <message>
        <source>Choose a number of a calculation</source>
        <translation>Choisissez un nombre d’un calcul</translation>
    </message>
    <message>
        <source>Entry deleted</source>
        <translation>Entrée supprimée</translation>
    </message>
    <message>
        <source>Entry inserted</source>
        <translation>Entrée insérée</translation>
    </message>
</context>
<context>
    <name>Undo</name>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modification</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Clear Table</source>
        <translation>Vider le tableau</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Annuler : %1</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rétablir : %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Supprimer l’entrée</translation>
    </message>
    <message>
        <source>Insert Entry</source>
        <translation>Insérer une entrée</translation>
    </message>
    <message>
        <source>Digit 0</source>
        <translation>Chiffre 0</translation>
    </message>
    <message>
        <source>Digit 1</source>
        <translation>Chiffre 1</translation>
    </message>
    <message>
        <source>Digit 2</source>
        <translation>Chiffre 2</translation>
    </message>
    <message>
        <source>Digit 3</source>
        <translation>Chiffre 3</translation>
    </message>
    <message>
        <source>Digit 4</source>
        <translation>Chiffre 4</translation>
    </message>
    <message>
        <source>Digit 5</source>
        <translation>Chiffre 5</translation>
    </message>
    <message>
        <source>Digit 6</source>
        <translation>Chiffre 6</translation>
    </message>
    <message>
        <source>Digit 7</source>
        <translation>Chiffre 7</translation>
    </message>
    <message>
        <source>Digit 8</source>
        <translation>Chiffre 8</translation>
    </message>
    <message>
        <source>Digit 9</source>
        <translation>Chiffre 9</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Diviser</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Additionner</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplier</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Soustraire</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Égal</translation>
    </message>
    <message>
        <source>Decimal Point</source>
        <translation>Séparateur décimal</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Clear Entry</source>
        <translation>Effacer la saisie</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
</context>
<context>
    <name>UndoHistory</name>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>%1 is a folder, not a regular file</source>
        <translation>%1 est un dossier, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1 is a FIFO, not a regular file</source>
        <translation>%1 est une FIFO, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1 is a device, not a regular file</source>
        <translation>%1 est un périphérique, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1 is a socket, not a regular file</source>
        <translation>%1 est un socket, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 n’est pas un fichier ordinaire</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Calculator version %1</source>
        <translation>Calculatrice, version %1</translation>
    </message>
    <message>
        <source>Quillomark Information Technology Calculator</source>
        <translation>Calculatrice Quillomark Information Technology</translation>
    </message>
    <message>
        <source>Questions and comments are welcome by letter to Quillomark Information Technology.</source>
        <translation>Questions et remarques sont les bienvenues par lettre à Quillomark Information Technology.</translation>
    </message>
    <message>
        <source>Warning: this computer program is protected by copyright law and international treaties. Unauthorized reproduction or distribution of this program, or any portion of it, may result in severe civil and criminal penalties.</source>
        <translation>Avertissement : ce programme informatique est protégé par le droit d’auteur et les traités internationaux. Toute reproduction ou distribution non autorisée de ce programme, ou d’une partie de celui-ci, peut entraîner de lourdes sanctions civiles et pénales.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Quillomark logo</source>
        <translation>Logo Quillomark</translation>
    </message>
</context>
<context>
    <name>frmCalc</name>
    <message>
        <source>   Calculator &amp;Description   </source>
        <translation>   &amp;Description de la calculatrice   </translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Read-out</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>The number being keyed, or the last result</source>
        <translation>Le nombre en cours de saisie, ou le dernier résultat</translation>
    </message>
    <message>
        <source>Digit %1</source>
        <translation>Chiffre %1</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Diviser</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Additionner</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplier</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Soustraire</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Égal</translation>
    </message>
    <message>
        <source>Operator %1</source>
        <translation>Opérateur %1</translation>
    </message>
    <message>
        <source>Decimal point</source>
        <translation>Séparateur décimal</translation>
    </message>
    <message>
        <source>Starts the decimals of the number</source>
        <translation>Commence les décimales du nombre</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Clears the calculation</source>
        <translation>Efface le calcul</translation>
    </message>
    <message>
        <source>Clear entry</source>
        <translation>Effacer la saisie</translation>
    </message>
    <message>
        <source>Clears the number being keyed</source>
        <translation>Efface le nombre en cours de saisie</translation>
    </message>
    <message>
        <source>Calculation Table</source>
        <translation>Tableau de calcul</translation>
    </message>
    <message>
        <source>Clear &amp;Table</source>
        <translation>&amp;Vider le tableau</translation>
    </message>
    <message>
        <source>Empties the Calculation Table</source>
        <translation>Vide le tableau de calcul</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>Enregistrer &amp;sous</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Calculation &amp;Table</source>
        <translation>&amp;Tableau de calcul</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>Re&amp;chercher</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>&amp;Go To</source>
        <translation>A&amp;ller à</translation>
    </message>
    <message>
        <source>&amp;Previous Row</source>
        <translation>Ligne &amp;précédente</translation>
    </message>
    <message>
        <source>&amp;Next Row</source>
        <translation>Ligne &amp;suivante</translation>
    </message>
    <message>
        <source>Previous &amp;Column</source>
        <translation>&amp;Colonne précédente</translation>
    </message>
    <message>
        <source>Next C&amp;olumn</source>
        <translation>C&amp;olonne suivante</translation>
    </message>
    <message>
        <source>&amp;First Row</source>
        <translation>P&amp;remière ligne</translation>
    </message>
    <message>
        <source>&amp;Entry Row</source>
        <translation>Ligne de s&amp;aisie</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Quillomark logo</source>
        <translation>Logo Quillomark</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Edits the selected row of the Calculation Table</source>
        <translation>Modifie la ligne choisie du tableau de calcul</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Deletes the calculation of the selected row</source>
        <translation>Supprime le calcul de la ligne choisie</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Finds a calculation by its description</source>
        <translation>Trouve un calcul par sa description</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>&amp;Calculation Table</source>
        <translation>Tableau de &amp;calcul</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>&amp;Calculer</translation>
    </message>
    <message>
        <source>Digit %1 (%1)</source>
        <translation>Chiffre %1 (%1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Decimal point (%1)</source>
        <translation>Séparateur décimal (%1)</translation>
    </message>
    <message>
        <source>Decimal point (%1 or %2)</source>
        <translation>Séparateur décimal (%1 ou %2)</translation>
    </message>
    <message>
        <source>Clear (no key on the keyboard)</source>
        <translation>Effacer (aucune touche du clavier)</translation>
    </message>
    <message>
        <source>Clear entry (Esc, Backspace)</source>
        <translation>Effacer la saisie (Échap, Retour arrière)</translation>
    </message>
    <message>
        <source>Clear Table (%1)</source>
        <translation>Vider le tableau (%1)</translation>
    </message>
    <message>
        <source>&amp;Export as CSV...</source>
        <translation>E&amp;xporter en CSV…</translation>
    </message>
    <message>
        <source>&amp;Copy Result</source>
        <translation>Copier le résul&amp;tat</translation>
    </message>
    <message>
        <source>Edit (%1)</source>
        <translation>Modifier (%1)</translation>
    </message>
    <message>
        <source>Delete the calculation of the selected row</source>
        <translation>Supprimer le calcul de la ligne sélectionnée</translation>
    </message>
    <message>
        <source>Search the descriptions (Calculation Table menu, Search)</source>
        <translation>Rechercher dans les descriptions (menu Tableau de calcul, Rechercher)</translation>
    </message>
    <message>
        <source>Keypad</source>
        <translation>Pavé numérique</translation>
    </message>
    <message>
        <source>Copy Table</source>
        <translation>Copier le tableau</translation>
    </message>
    <message>
        <source>&amp;Delete Entry</source>
        <translation>&amp;Supprimer l’entrée</translation>
    </message>
    <message>
        <source>&amp;Insert Entry</source>
        <translation>&amp;Insérer une entrée</translation>
    </message>
    <message>
        <source>Items: %1</source>
        <translation>Articles : %1</translation>
    </message>
    <message>
        <source>Grand total: %1</source>
        <translation>Total général : %1</translation>
    </message>
    <message>
        <source>&amp;Float</source>
        <translation>&amp;Flottant</translation>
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
        <translation>Par &amp;excès</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>&amp;Troncature</translation>
    </message>
    <message>
        <source>Digit &amp;Grouping</source>
        <translation>&amp;Groupement des chiffres</translation>
    </message>
    <message>
        <source>&amp;Add Mode</source>
        <translation>&amp;Mode addition</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Decimal Places</source>
        <translation>&amp;Décimales</translation>
    </message>
    <message>
        <source>&amp;Rounding</source>
        <translation>&amp;Arrondi</translation>
    </message>
</context>
<context>
    <name>frmCalcDetails</name>
    <message>
        <source>Calculation</source>
        <translation>Calcul</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Description</translation>
    </message>
    <message>
        <source>&amp;Number</source>
        <translation>&amp;Nombre</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>&amp;Calculer</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Operator</source>
        <translation>&amp;Opérateur</translation>
    </message>
</context>
<context>
    <name>frmSearch</name>
    <message>
        <source>Quillomark Information Technology Search</source>
        <translation>Quillomark Information Technology : recherche</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Description</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>Re&amp;chercher</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
</TS>
