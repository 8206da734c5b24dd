<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AddSheets</name>
    <message>
        <source>ups</source>
        <translation>Oops</translation>
    </message>
    <message>
        <source>La optimización no se realizó</source>
        <translation>The optimization did not take place</translation>
    </message>
    <message>
        <source>el residuo %dx%d</source>
        <translation>the remainder %dx%d</translation>
    </message>
    <message>
        <source>la lámina %dx%d</source>
        <translation>the sheet %dx%d</translation>
    </message>
    <message>
        <source>No queda ninguna pieza por colocar en las filas elegidas</source>
        <translation>No piece of the chosen rows is left to place</translation>
    </message>
    <message>
        <source>La optimización fue detenida</source>
        <translation>The optimization was stopped</translation>
    </message>
    <message>
        <source>No hay residuos disponibles del material y tipo de la Cotización</source>
        <translation>There are no remainders available of the quote&apos;s material and type</translation>
    </message>
    <message>
        <source>Ninguna de las piezas elegidas cabe en %s</source>
        <translation>None of the chosen pieces fits on %s</translation>
    </message>
    <message>
        <source>La búsqueda en %s terminó sin colocar ninguna pieza</source>
        <translation>The search on %s ended without placing any piece</translation>
    </message>
    <message>
        <source>No se añadió ninguna lámina<byte value="xd"/>
</source>
        <translation>No sheet was added<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>La Cotización no admite más de 65535 láminas distintas</source>
        <translation>A quote cannot hold more than 65535 different sheets</translation>
    </message>
    <message>
        <source>Optimización Completa<byte value="xd"/>
</source>
        <translation>Optimization complete<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Se añadieron %d láminas </source>
        <translation>%d sheets were added </translation>
    </message>
</context>
<context>
    <name>Catalog</name>
    <message>
        <source>Choose %s first</source>
        <translation>Choose %s first</translation>
    </message>
    <message>
        <source>%s, %s</source>
        <translation>%s, %s</translation>
    </message>
    <message>
        <source>%s, and %s</source>
        <translation>%s, and %s</translation>
    </message>
    <message>
        <source>%s and %s</source>
        <translation>%s and %s</translation>
    </message>
    <message>
        <source>Enter %s first</source>
        <translation>Enter %s first</translation>
    </message>
    <message>
        <source>Enter %s and choose %s first</source>
        <translation>Enter %s and choose %s first</translation>
    </message>
    <message>
        <source>Enter %s, and choose %s first</source>
        <translation>Enter %s, and choose %s first</translation>
    </message>
    <message>
        <source>the material</source>
        <translation>the material</translation>
    </message>
    <message>
        <source>the type</source>
        <translation>the type</translation>
    </message>
    <message>
        <source>the code</source>
        <translation>the code</translation>
    </message>
    <message>
        <source>the length and width (%d to %d mm)</source>
        <translation>the length and width (%d to %d mm)</translation>
    </message>
    <message>
        <source>the length (%d to %d mm)</source>
        <translation>the length (%d to %d mm)</translation>
    </message>
    <message>
        <source>the width (%d to %d mm)</source>
        <translation>the width (%d to %d mm)</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>error</source>
        <translation>error</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>note</source>
        <translation>note</translation>
    </message>
    <message>
        <source>quorvane-cli: %s has no layouts to list the cuts of; optimize it first</source>
        <translation>quorvane-cli: %s has no layouts to list the cuts of; optimize it first</translation>
    </message>
    <message>
        <source>quorvane-cli: %s: no cut list: %s</source>
        <translation>quorvane-cli: %s: no cut list: %s</translation>
    </message>
    <message>
        <source>the file is not a quote file (its signature is missing)</source>
        <translation>the file is not a quote file (its signature is missing)</translation>
    </message>
    <message>
        <source>quorvane-cli: unknown command &quot;%s&quot; (see quorvane-cli --help)</source>
        <translation>quorvane-cli: unknown command &quot;%s&quot; (see quorvane-cli --help)</translation>
    </message>
    <message>
        <source>quorvane-cli: unknown option &quot;%s&quot; (see quorvane-cli --help)</source>
        <translation>quorvane-cli: unknown option &quot;%s&quot; (see quorvane-cli --help)</translation>
    </message>
    <message>
        <source>quorvane-cli: %s%s (see quorvane-cli %s--help)</source>
        <translation>quorvane-cli: %s%s (see quorvane-cli %s--help)</translation>
    </message>
    <message>
        <source>quorvane-cli: optimize: --store-offcuts &quot;%s&quot; is not LENGTHxWIDTH, two whole numbers of mm from 1 to 4999 (see quorvane-cli optimize --help)</source>
        <translation>quorvane-cli: optimize: --store-offcuts &quot;%s&quot; is not LENGTHxWIDTH, two whole numbers of mm from 1 to 4999 (see quorvane-cli optimize --help)</translation>
    </message>
    <message>
        <source>Best plan %lld new sheets, %d remainders, bound %lld, elapsed %s</source>
        <translation>Best plan %lld new sheets, %d remainders, bound %lld, elapsed %s</translation>
    </message>
    <message>
        <source>Best plan %lld sheets, bound %lld, elapsed %s</source>
        <translation>Best plan %lld sheets, bound %lld, elapsed %s</translation>
    </message>
    <message>
        <source>Sheet %d, pieces placed %lld of %lld, elapsed %s</source>
        <translation>Sheet %d, pieces placed %lld of %lld, elapsed %s</translation>
    </message>
    <message>
        <source>quorvane-cli: the target yield &quot;%s&quot; is not a whole percentage from 1 to 100</source>
        <translation>quorvane-cli: the target yield &quot;%s&quot; is not a whole percentage from 1 to 100</translation>
    </message>
    <message>
        <source>quorvane-cli: the thread count &quot;%s&quot; is not a whole number from 0 to 256</source>
        <translation>quorvane-cli: the thread count &quot;%s&quot; is not a whole number from 0 to 256</translation>
    </message>
    <message>
        <source>%s is for --fewest-sheets</source>
        <translation>%s is for --fewest-sheets</translation>
    </message>
    <message>
        <source>the time limit &quot;%s&quot; is not a number of seconds above 0 and up to 86400</source>
        <translation>the time limit &quot;%s&quot; is not a number of seconds above 0 and up to 86400</translation>
    </message>
    <message>
        <source>quorvane-cli: %s: %s; nothing was imported</source>
        <translation>quorvane-cli: %s: %s; nothing was imported</translation>
    </message>
    <message>
        <source>quorvane-cli: %s has no layouts to print; optimize it first, or ask for --pieces</source>
        <translation>quorvane-cli: %s has no layouts to print; optimize it first, or ask for --pieces</translation>
    </message>
    <message>
        <source>the PDF file could not be started</source>
        <translation>the PDF file could not be started</translation>
    </message>
    <message>
        <source>quorvane-cli: %s has no piece rows to label</source>
        <translation>quorvane-cli: %s has no piece rows to label</translation>
    </message>
    <message>
        <source>quorvane-cli: nothing to print; %s was not written</source>
        <translation>quorvane-cli: nothing to print; %s was not written</translation>
    </message>
    <message>
        <source>quorvane-cli: this build has no printing (it was built without the desktop program)</source>
        <translation>quorvane-cli: this build has no printing (it was built without the desktop program)</translation>
    </message>
    <message>
        <source>quorvane-cli: %s has no layouts to draw; optimize it first</source>
        <translation>quorvane-cli: %s has no layouts to draw; optimize it first</translation>
    </message>
    <message>
        <source>quorvane-cli: the layout file of %s holds no layouts; nothing was written</source>
        <translation>quorvane-cli: the layout file of %s holds no layouts; nothing was written</translation>
    </message>
    <message>
        <source>quorvane-cli: this build has no drawings (it was built without the desktop program)</source>
        <translation>quorvane-cli: this build has no drawings (it was built without the desktop program)</translation>
    </message>
</context>
<context>
    <name>CliHelp</name>
    <message>
        <source>Exit status:</source>
        <translation>Exit status:</translation>
    </message>
    <message>
        <source>the command did its work</source>
        <translation>the command did its work</translation>
    </message>
    <message>
        <source>an error: a file that cannot be read or written, a refused job, a wrong command line</source>
        <translation>an error: a file that cannot be read or written, a refused job, a wrong command line</translation>
    </message>
    <message>
        <source>optimize: some pieces could not be placed (it says which and why)</source>
        <translation>optimize: some pieces could not be placed (it says which and why)</translation>
    </message>
    <message>
        <source>See the manual page quorvane-cli(1) for the files each command reads and writes.</source>
        <translation>See the manual page quorvane-cli(1) for the files each command reads and writes.</translation>
    </message>
    <message>
        <source>Batch commands on quote files (*.kpz): show a job, optimize it, print it to a PDF.</source>
        <translation>Batch commands on quote files (*.kpz): show a job, optimize it, print it to a PDF.</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Usage</translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation>OPTIONS</translation>
    </message>
    <message>
        <source>SUBCOMMAND</source>
        <translation>SUBCOMMAND</translation>
    </message>
    <message>
        <source>SUBCOMMANDS</source>
        <translation>SUBCOMMANDS</translation>
    </message>
    <message>
        <source>Positionals</source>
        <translation>Positionals</translation>
    </message>
    <message>
        <source>REQUIRED</source>
        <translation>REQUIRED</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Print the version and exit</source>
        <translation>Print the version and exit</translation>
    </message>
    <message>
        <source>Print this help and exit</source>
        <translation>Print this help and exit</translation>
    </message>
    <message>
        <source>The language of the messages, the help and the printed pages: en (English) or es (Spanish) (default: the desktop program&apos;s setting, else the system&apos;s)</source>
        <translation>The language of the messages, the help and the printed pages: en (English) or es (Spanish) (default: the desktop program&apos;s setting, else the system&apos;s)</translation>
    </message>
    <message>
        <source>The quote file</source>
        <translation>The quote file</translation>
    </message>
    <message>
        <source>Print a job, its totals and its layouts</source>
        <translation>Print a job, its totals and its layouts</translation>
    </message>
    <message>
        <source>Optimize a job on its own sheet and save the layouts</source>
        <translation>Optimize a job on its own sheet and save the layouts</translation>
    </message>
    <message>
        <source>The target yield in per cent, 1 to 100 (default: the desktop program&apos;s setting, else 99)</source>
        <translation>The target yield in per cent, 1 to 100 (default: the desktop program&apos;s setting, else 99)</translation>
    </message>
    <message>
        <source>Plan the whole job for the fewest sheets, and print the proven bound</source>
        <translation>Plan the whole job for the fewest sheets, and print the proven bound</translation>
    </message>
    <message>
        <source>Seconds for the fewest-sheets plan (default: the desktop program&apos;s setting, else 10)</source>
        <translation>Seconds for the fewest-sheets plan (default: the desktop program&apos;s setting, else 10)</translation>
    </message>
    <message>
        <source>With --fewest-sheets: plan over the stock, cutting the available remainders of the job&apos;s material and type in the job folder&apos;s residuo.db (each at most once) before new sheets</source>
        <translation>With --fewest-sheets: plan over the stock, cutting the available remainders of the job&apos;s material and type in the job folder&apos;s residuo.db (each at most once) before new sheets</translation>
    </message>
    <message>
        <source>With --fewest-sheets: plan over the stock, buying also the standard sheets of MoreUsed.db of the job&apos;s material and type, full and half, beside the job&apos;s sheet</source>
        <translation>With --fewest-sheets: plan over the stock, buying also the standard sheets of MoreUsed.db of the job&apos;s material and type, full and half, beside the job&apos;s sheet</translation>
    </message>
    <message>
        <source>Store the largest offcut of each sheet of at least LENGTHxWIDTH mm in the remainder store</source>
        <translation>Store the largest offcut of each sheet of at least LENGTHxWIDTH mm in the remainder store</translation>
    </message>
    <message>
        <source>Threads for the search of each sheet, 0 to 256, 0 = one per processor core (default: the desktop program&apos;s setting, else 0); the layouts are the same with any number</source>
        <translation>Threads for the search of each sheet, 0 to 256, 0 = one per processor core (default: the desktop program&apos;s setting, else 0); the layouts are the same with any number</translation>
    </message>
    <message>
        <source>Write the layouts (and the piece list, the labels) to a PDF</source>
        <translation>Write the layouts (and the piece list, the labels) to a PDF</translation>
    </message>
    <message>
        <source>The PDF file to write</source>
        <translation>The PDF file to write</translation>
    </message>
    <message>
        <source>Add the piece list</source>
        <translation>Add the piece list</translation>
    </message>
    <message>
        <source>Add the labels</source>
        <translation>Add the labels</translation>
    </message>
    <message>
        <source>Add each layout&apos;s cut list after its page</source>
        <translation>Add each layout&apos;s cut list after its page</translation>
    </message>
    <message>
        <source>Replace a job&apos;s piece list with the rows of a CSV file</source>
        <translation>Replace a job&apos;s piece list with the rows of a CSV file</translation>
    </message>
    <message>
        <source>The piece list</source>
        <translation>The piece list</translation>
    </message>
    <message>
        <source>Write a job&apos;s piece list, cut lists or drawings</source>
        <translation>Write a job&apos;s piece list, cut lists or drawings</translation>
    </message>
    <message>
        <source>Write the piece list as CSV</source>
        <translation>Write the piece list as CSV</translation>
    </message>
    <message>
        <source>Write the cut list of every layout as CSV</source>
        <translation>Write the cut list of every layout as CSV</translation>
    </message>
    <message>
        <source>Write one SVG drawing per layout into DIR</source>
        <translation>Write one SVG drawing per layout into DIR</translation>
    </message>
    <message>
        <source>Subcommands</source>
        <translation>Subcommands</translation>
    </message>
</context>
<context>
    <name>CutList</name>
    <message>
        <source>layout %d holds more than %d pieces</source>
        <translation>layout %d holds more than %d pieces</translation>
    </message>
    <message>
        <source>layout %d has no sheet size</source>
        <translation>layout %d has no sheet size</translation>
    </message>
    <message>
        <source>layout %d has a piece not larger than the cut width</source>
        <translation>layout %d has a piece not larger than the cut width</translation>
    </message>
    <message>
        <source>layout %d has a piece outside its sheet</source>
        <translation>layout %d has a piece outside its sheet</translation>
    </message>
    <message>
        <source>the pieces of layout %d cannot be parted by straight cuts</source>
        <translation>the pieces of layout %d cannot be parted by straight cuts</translation>
    </message>
    <message>
        <source>sheet</source>
        <translation>sheet</translation>
    </message>
    <message>
        <source>band %d</source>
        <translation>band %d</translation>
    </message>
    <message>
        <source>strip %d</source>
        <translation>strip %d</translation>
    </message>
    <message>
        <source>part %d</source>
        <translation>part %d</translation>
    </message>
    <message>
        <source>across</source>
        <translation>across</translation>
    </message>
    <message>
        <source>along</source>
        <translation>along</translation>
    </message>
    <message>
        <source>row %d</source>
        <translation>row %d</translation>
    </message>
</context>
<context>
    <name>CutListPages</name>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Stage</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Dir.</source>
        <translation>Dir.</translation>
    </message>
    <message>
        <source>At</source>
        <translation>At</translation>
    </message>
    <message>
        <source>Fence</source>
        <translation>Fence</translation>
    </message>
    <message>
        <source>Frees / leaves</source>
        <translation>Frees / leaves</translation>
    </message>
    <message>
        <source>Cut list: %s - Layout %d of %d</source>
        <translation>Cut list: %s - Layout %d of %d</translation>
    </message>
    <message>
        <source>Sheet: %s %d x %d mm   Sheets: %d   Cut width: %d mm</source>
        <translation>Sheet: %s %d x %d mm   Sheets: %d   Cut width: %d mm</translation>
    </message>
    <message>
        <source>At: from the part&apos;s start edge.  Fence: from the last cut or the edge, the size cut off.</source>
        <translation>At: from the part&apos;s start edge.  Fence: from the last cut or the edge, the size cut off.</translation>
    </message>
    <message>
        <source>No cut list: %s</source>
        <translation>No cut list: %s</translation>
    </message>
    <message>
        <source>offcut %d x %d</source>
        <translation>offcut %d x %d</translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>it is not a folder</source>
        <translation>it is not a folder</translation>
    </message>
</context>
<context>
    <name>JobCommands</name>
    <message>
        <source> %d lam.</source>
        <translation> %d sheets</translation>
    </message>
    <message>
        <source> %d c.</source>
        <translation> %d pcs.</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not a valid whole number</source>
        <translation>&quot;%s&quot; is not a valid whole number</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is too large a number</source>
        <translation>&quot;%s&quot; is too large a number</translation>
    </message>
    <message>
        <source>El largo de la pieza es muy grande<byte value="xd"/>El tamaño máximo es 4000 mm</source>
        <translation>The piece is too long<byte value="xd"/>The largest length is 4000 mm</translation>
    </message>
    <message>
        <source>El ancho de la lámina es muy grande<byte value="xd"/>El tamaño máximo es 3000 mm</source>
        <translation>The piece is too wide<byte value="xd"/>The largest width is 3000 mm</translation>
    </message>
    <message>
        <source>Son demasiadas piezas<byte value="xd"/>la cantidad máxima es 1000 pzas</source>
        <translation>Too many pieces<byte value="xd"/>The largest quantity is 1000 pieces</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not a valid date (the expected form is %s)</source>
        <translation>&quot;%s&quot; is not a valid date (the expected form is %s)</translation>
    </message>
    <message>
        <source>Row %d: %s</source>
        <translation>Row %d: %s</translation>
    </message>
    <message>
        <source>(new job)</source>
        <translation>(new job)</translation>
    </message>
    <message>
        <source>%s and %s</source>
        <translation>%s and %s</translation>
    </message>
    <message>
        <source>%s and %d more</source>
        <translation>%s and %d more</translation>
    </message>
    <message>
        <source>Row %s is incomplete (length, width or quantity missing) and will be removed from the job.</source>
        <translation>Row %s is incomplete (length, width or quantity missing) and will be removed from the job.</translation>
    </message>
    <message>
        <source>Rows %s are incomplete (length, width or quantity missing) and will be removed from the job.</source>
        <translation>Rows %s are incomplete (length, width or quantity missing) and will be removed from the job.</translation>
    </message>
    <message>
        <source>Rows %s are the same piece and will be merged into row %d.</source>
        <translation>Rows %s are the same piece and will be merged into row %d.</translation>
    </message>
    <message>
        <source>Rows %s are the same piece and will be merged into row %d; the description of row %s goes.</source>
        <translation>Rows %s are the same piece and will be merged into row %d; the description of row %s goes.</translation>
    </message>
    <message>
        <source>Rows %s are the same piece and will be merged into row %d; the descriptions of rows %s go.</source>
        <translation>Rows %s are the same piece and will be merged into row %d; the descriptions of rows %s go.</translation>
    </message>
    <message>
        <source>%d more groups of equal rows will be merged.</source>
        <translation>%d more groups of equal rows will be merged.</translation>
    </message>
</context>
<context>
    <name>JobFiles</name>
    <message>
        <source>the file name is longer than 80 characters; choose a shorter name or folder</source>
        <translation>the file name is longer than 80 characters; choose a shorter name or folder</translation>
    </message>
    <message>
        <source>a quote file cannot end in &quot;OPT&quot;: that is the name of its layout file</source>
        <translation>a quote file cannot end in &quot;OPT&quot;: that is the name of its layout file</translation>
    </message>
    <message>
        <source>the file is not a complete quote file</source>
        <translation>the file is not a complete quote file</translation>
    </message>
    <message>
        <source>its sheet of %d x %d mm has no size</source>
        <translation>its sheet of %d x %d mm has no size</translation>
    </message>
    <message>
        <source>its piece type %d is not one of 0 to %d</source>
        <translation>its piece type %d is not one of 0 to %d</translation>
    </message>
    <message>
        <source>it holds %lld pieces on one sheet</source>
        <translation>it holds %lld pieces on one sheet</translation>
    </message>
    <message>
        <source>its pieces of %d x %d mm have no size</source>
        <translation>its pieces of %d x %d mm have no size</translation>
    </message>
    <message>
        <source>its pieces reach beyond its sheet of %d x %d mm</source>
        <translation>its pieces reach beyond its sheet of %d x %d mm</translation>
    </message>
    <message>
        <source>record %d is damaged: %s</source>
        <translation>record %d is damaged: %s</translation>
    </message>
</context>
<context>
    <name>Labels</name>
    <message>
        <source>rotar</source>
        <translation>may turn</translation>
    </message>
    <message>
        <source>no rotar</source>
        <translation>may not turn</translation>
    </message>
    <message>
        <source>Distribución %d</source>
        <translation>Layout %d</translation>
    </message>
    <message>
        <source>Distribuciones %s</source>
        <translation>Layouts %s</translation>
    </message>
    <message>
        <source>Etiquetas </source>
        <translation>Labels </translation>
    </message>
    <message>
        <source>La etiqueta no cabe en la página.<byte value="xd"/><byte value="xd"/>Reduzca el largo, el ancho o los espacios de la etiqueta.</source>
        <translation>The label does not fit on the page.<byte value="xd"/><byte value="xd"/>Make the label&apos;s length, width or spaces smaller.</translation>
    </message>
</context>
<context>
    <name>LayoutMatch</name>
    <message>
        <source>The piece list has changed since the layouts were made.</source>
        <translation>The piece list has changed since the layouts were made.</translation>
    </message>
    <message>
        <source>The layouts hold pieces that the job no longer has (a size or the cut width has changed).</source>
        <translation>The layouts hold pieces that the job no longer has (a size or the cut width has changed).</translation>
    </message>
    <message>
        <source>The layouts hold more pieces than the job now asks for.</source>
        <translation>The layouts hold more pieces than the job now asks for.</translation>
    </message>
    <message>
        <source>The job&apos;s sheet has changed since the layouts were made.</source>
        <translation>The job&apos;s sheet has changed since the layouts were made.</translation>
    </message>
    <message>
        <source>The layouts number the rows of another piece list (rows were added, removed, moved, merged or turned since).</source>
        <translation>The layouts number the rows of another piece list (rows were added, removed, moved, merged or turned since).</translation>
    </message>
</context>
<context>
    <name>LayoutSheet</name>
    <message>
        <source>Standard sheet %d x %d</source>
        <translation>Standard sheet %d x %d</translation>
    </message>
    <message>
        <source>Half sheet %d x %d</source>
        <translation>Half sheet %d x %d</translation>
    </message>
    <message>
        <source>Remainder record %lld, %d x %d (not in the store)</source>
        <translation>Remainder record %lld, %d x %d (not in the store)</translation>
    </message>
    <message>
        <source>Remainder record %lld, %d x %d (the store cannot be read)</source>
        <translation>Remainder record %lld, %d x %d (the store cannot be read)</translation>
    </message>
    <message>
        <source>Remainder %d x %d (record %lld)</source>
        <translation>Remainder %d x %d (record %lld)</translation>
    </message>
    <message>
        <source>Remainder %s, %d x %d (record %lld)</source>
        <translation>Remainder %s, %d x %d (record %lld)</translation>
    </message>
    <message>
        <source>Remainder %d x %d (record %lld, stored as %d x %d)</source>
        <translation>Remainder %d x %d (record %lld, stored as %d x %d)</translation>
    </message>
    <message>
        <source>Remainder %s, %d x %d (record %lld, stored as %d x %d)</source>
        <translation>Remainder %s, %d x %d (record %lld, stored as %d x %d)</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Cutting plans for rectangular pieces.

Opens FILE.kpz, else the last job, else the start-up job prueba.kpz. The program
works in its data folder: $QUORVANE_DATA, else $XDG_DATA_HOME/quorvane, else
~/.local/share/quorvane, which it makes and fills with the sample catalogue and
jobs on first use. Started again while it runs, it opens the file in the running
program.</source>
        <translation>Cutting plans for rectangular pieces.

Opens FILE.kpz, else the last job, else the start-up job prueba.kpz. The program
works in its data folder: $QUORVANE_DATA, else $XDG_DATA_HOME/quorvane, else
~/.local/share/quorvane, which it makes and fills with the sample catalogue and
jobs on first use. Started again while it runs, it opens the file in the running
program.</translation>
    </message>
    <message>
        <source>The quote file to open.</source>
        <translation>The quote file to open.</translation>
    </message>
    <message>
        <source>quorvane: give one quote file at most</source>
        <translation>quorvane: give one quote file at most</translation>
    </message>
    <message>
        <source>The data folder %1 cannot be used: %2.<byte value="xd"/>The program works in the folder %3.</source>
        <translation>The data folder %1 cannot be used: %2.<byte value="xd"/>The program works in the folder %3.</translation>
    </message>
</context>
<context>
    <name>PagedText</name>
    <message>
        <source>Page %d of %d</source>
        <translation>Page %d of %d</translation>
    </message>
</context>
<context>
    <name>PieceCsv</name>
    <message>
        <source>out of memory</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>a quote in the wrong place (a quoted field must be quoted whole, and a quote inside it written twice)</source>
        <translation>a quote in the wrong place (a quoted field must be quoted whole, and a quote inside it written twice)</translation>
    </message>
    <message>
        <source>a quoted field is not closed</source>
        <translation>a quoted field is not closed</translation>
    </message>
    <message>
        <source>the file is empty: it needs a header row (length, width, quantity, may-turn, description)</source>
        <translation>the file is empty: it needs a header row (length, width, quantity, may-turn, description)</translation>
    </message>
    <message>
        <source>the line has more fields than the header row names (%zu)</source>
        <translation>the line has more fields than the header row names (%zu)</translation>
    </message>
    <message>
        <source>the piece list holds at most %d rows</source>
        <translation>the piece list holds at most %d rows</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not a whole number</source>
        <translation>&quot;%s&quot; is not a whole number</translation>
    </message>
    <message>
        <source>%s is more than the largest %s, %d</source>
        <translation>%s is more than the largest %s, %d</translation>
    </message>
    <message>
        <source>%s is more than the largest %s, %d mm</source>
        <translation>%s is more than the largest %s, %d mm</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not one of yes, no, y, n, si, true, false, 1, 0</source>
        <translation>&quot;%s&quot; is not one of yes, no, y, n, si, true, false, 1, 0</translation>
    </message>
    <message>
        <source>the header row names the %s column twice</source>
        <translation>the header row names the %s column twice</translation>
    </message>
    <message>
        <source>the header row has no %s column (it must name the columns: length, width, quantity, may-turn, description)</source>
        <translation>the header row has no %s column (it must name the columns: length, width, quantity, may-turn, description)</translation>
    </message>
    <message>
        <source>Line %d: %s</source>
        <translation>Line %d: %s</translation>
    </message>
    <message>
        <source>Line %d (%s): %s</source>
        <translation>Line %d (%s): %s</translation>
    </message>
    <message>
        <source>Line %d, column %d: %s</source>
        <translation>Line %d, column %d: %s</translation>
    </message>
    <message>
        <source>Line %d, column %d (%s): %s</source>
        <translation>Line %d, column %d (%s): %s</translation>
    </message>
    <message>
        <source>the file is UTF-16 text; save it as CSV in UTF-8 or Windows-1252</source>
        <translation>the file is UTF-16 text; save it as CSV in UTF-8 or Windows-1252</translation>
    </message>
</context>
<context>
    <name>PieceList</name>
    <message>
        <source>Length</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>The list of pieces holds at most %d rows, and its last row is in use: there is no room for %d more. Delete rows first.</source>
        <translation>The list of pieces holds at most %d rows, and its last row is in use: there is no room for %d more. Delete rows first.</translation>
    </message>
    <message>
        <source>The list of pieces holds at most %d rows, and its last %d rows are in use: there is no room for %d more. Delete rows first.</source>
        <translation>The list of pieces holds at most %d rows, and its last %d rows are in use: there is no room for %d more. Delete rows first.</translation>
    </message>
    <message>
        <source>row %d %s</source>
        <translation>row %d %s</translation>
    </message>
    <message>
        <source>There is nothing to paste.</source>
        <translation>There is nothing to paste.</translation>
    </message>
    <message>
        <source>The pasted block has %d rows, and the list of pieces holds at most %d: from row %d only %d fit. Nothing was pasted.</source>
        <translation>The pasted block has %d rows, and the list of pieces holds at most %d: from row %d only %d fit. Nothing was pasted.</translation>
    </message>
    <message>
        <source>The pasted block has %d columns: from the %s column only %d fit (up to Description). Nothing was pasted.</source>
        <translation>The pasted block has %d columns: from the %s column only %d fit (up to Description). Nothing was pasted.</translation>
    </message>
    <message>
        <source>%s and %zu more</source>
        <translation>%s and %zu more</translation>
    </message>
    <message>
        <source>This pasted value was refused and left empty: %s.</source>
        <translation>This pasted value was refused and left empty: %s.</translation>
    </message>
    <message>
        <source>These pasted values were refused and left empty: %s.</source>
        <translation>These pasted values were refused and left empty: %s.</translation>
    </message>
</context>
<context>
    <name>PieceSelection</name>
    <message>
        <source>Pzas. %d de %d</source>
        <translation>Pcs. %d of %d</translation>
    </message>
    <message>
        <source>Largo</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Ancho</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Cantidad</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Usar</source>
        <translation>Use</translation>
    </message>
    <message>
        <source> NO</source>
        <translation> NO</translation>
    </message>
    <message>
        <source> SI</source>
        <translation> YES</translation>
    </message>
    <message>
        <source>Muy grande</source>
        <translation>Too large</translation>
    </message>
</context>
<context>
    <name>PlanTexts</name>
    <message>
        <source>%lld sheet</source>
        <translation>%lld sheet</translation>
    </message>
    <message>
        <source>%lld sheets</source>
        <translation>%lld sheets</translation>
    </message>
    <message>
        <source>%lld new sheet</source>
        <translation>%lld new sheet</translation>
    </message>
    <message>
        <source>%lld new sheets</source>
        <translation>%lld new sheets</translation>
    </message>
    <message>
        <source>Fewest Sheets</source>
        <translation>Fewest Sheets</translation>
    </message>
    <message>
        <source>Best Plan : -</source>
        <translation>Best Plan : -</translation>
    </message>
    <message>
        <source>Best Plan : %s</source>
        <translation>Best Plan : %s</translation>
    </message>
    <message>
        <source>Lower Bound : -</source>
        <translation>Lower Bound : -</translation>
    </message>
    <message>
        <source>Lower Bound : %lld proven</source>
        <translation>Lower Bound : %lld proven</translation>
    </message>
    <message>
        <source>Lower Bound : %lld</source>
        <translation>Lower Bound : %lld</translation>
    </message>
    <message>
        <source>%s of %s</source>
        <translation>%s of %s</translation>
    </message>
    <message>
        <source>Fewest New Sheets</source>
        <translation>Fewest New Sheets</translation>
    </message>
    <message>
        <source>New Sheets : -</source>
        <translation>New Sheets : -</translation>
    </message>
    <message>
        <source>New Area : -</source>
        <translation>New Area : -</translation>
    </message>
    <message>
        <source>Remainders : -</source>
        <translation>Remainders : -</translation>
    </message>
    <message>
        <source>New Sheets : %lld</source>
        <translation>New Sheets : %lld</translation>
    </message>
    <message>
        <source>New Area : %s</source>
        <translation>New Area : %s</translation>
    </message>
    <message>
        <source>Remainders : %d</source>
        <translation>Remainders : %d</translation>
    </message>
    <message>
        <source>Area Bound : -</source>
        <translation>Area Bound : -</translation>
    </message>
    <message>
        <source>Area Bound : %s proven</source>
        <translation>Area Bound : %s proven</translation>
    </message>
    <message>
        <source>Area Bound : %s</source>
        <translation>Area Bound : %s</translation>
    </message>
    <message>
        <source>Proven fewest: %s</source>
        <translation>Proven fewest: %s</translation>
    </message>
    <message>
        <source>Lower bound: %s</source>
        <translation>Lower bound: %s</translation>
    </message>
    <message>
        <source>Proven least: %s of new sheets</source>
        <translation>Proven least: %s of new sheets</translation>
    </message>
    <message>
        <source>Lower bound: %s of new sheets</source>
        <translation>Lower bound: %s of new sheets</translation>
    </message>
</context>
<context>
    <name>PreparationTexts</name>
    <message>
        <source>Este no es un archivo valido<byte value="xd"/>
</source>
        <translation>This is not a valid quote file<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Esta pieza es más grande que la lámina<byte value="xd"/>
</source>
        <translation>This piece is larger than the sheet<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Pza %d  %dx%d</source>
        <translation>Piece %d  %dx%d</translation>
    </message>
    <message>
        <source>Demasiadas piezas iguales<byte value="xd"/>
</source>
        <translation>Too many equal pieces<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Las filas %d y %d de %dx%d suman %d piezas; el máximo por fila es 65535</source>
        <translation>Rows %d and %d of %dx%d add up to %d pieces; a row holds at most 65535</translation>
    </message>
</context>
<context>
    <name>PrintPages</name>
    <message>
        <source>(no name)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>%s - Sheet %s %dx%d mm - Layout %d of %d, Repeat %d Sths. (sheets %d to %d of %d)</source>
        <translation>%s - Sheet %s %dx%d mm - Layout %d of %d, Repeat %d Shts. (sheets %d to %d of %d)</translation>
    </message>
    <message>
        <source>Piece list: %s</source>
        <translation>Piece list: %s</translation>
    </message>
    <message>
        <source>Sheet: %s %dmm x %dmm   Cut width: %d mm</source>
        <translation>Sheet: %s %dmm x %dmm   Cut width: %d mm</translation>
    </message>
    <message>
        <source>Date: %s   Sheet: %s %dmm x %dmm   Cut width: %d mm</source>
        <translation>Date: %s   Sheet: %s %dmm x %dmm   Cut width: %d mm</translation>
    </message>
    <message>
        <source>Rows: %d   Pieces: %ld</source>
        <translation>Rows: %d   Pieces: %ld</translation>
    </message>
    <message>
        <source>Last optimization: %d sheets, %d layouts, %d of %d pieces placed, yield %s%%</source>
        <translation>Last optimization: %d sheets, %d layouts, %d of %d pieces placed, yield %s%%</translation>
    </message>
    <message>
        <source>Surface of the sheets %sm2, surface used %sm2</source>
        <translation>Surface of the sheets %sm2, surface used %sm2</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Pieces not placed because %s:</source>
        <translation>Pieces not placed because %s:</translation>
    </message>
    <message>
        <source>Row %d: %lld piece</source>
        <translation>Row %d: %lld piece</translation>
    </message>
    <message>
        <source>Row %d: %lld pieces</source>
        <translation>Row %d: %lld pieces</translation>
    </message>
    <message>
        <source>and %d more rows</source>
        <translation>and %d more rows</translation>
    </message>
    <message>
        <source>The optimization ended with an unknown error.</source>
        <translation>The optimization ended with an unknown error.</translation>
    </message>
    <message>
        <source>Stop this Optimization?<byte value="xd"/><byte value="xd"/>All previous sheets will lost!</source>
        <translation>Stop this Optimization?<byte value="xd"/><byte value="xd"/>All previous sheets will be lost!</translation>
    </message>
    <message>
        <source>Skip this sheet optimization?<byte value="xd"/><byte value="xd"/>This Yield will be stored<byte value="xd"/>and then continue with next sheet</source>
        <translation>Skip this sheet&apos;s optimization?<byte value="xd"/><byte value="xd"/>This yield will be stored<byte value="xd"/>and the run continues with the next sheet</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Usage: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[options]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Arguments:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Displays help on commandline options.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Displays help including Qt specific options.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Displays version information.</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>the file is not open</source>
        <translation>the file is not open</translation>
    </message>
    <message>
        <source>read beyond the end of the file (record %zu)</source>
        <translation>read beyond the end of the file (record %zu)</translation>
    </message>
</context>
<context>
    <name>RemainderTexts</name>
    <message>
        <source>remainder %s (record %d) is no longer available; optimize again</source>
        <translation>remainder %s (record %d) is no longer available; optimize again</translation>
    </message>
    <message>
        <source>remainder %s (record %d) is no longer the %ux%u the plan read; optimize again</source>
        <translation>remainder %s (record %d) is no longer the %ux%u the plan read; optimize again</translation>
    </message>
    <message>
        <source>%d plans were interrupted while they were being saved</source>
        <translation>%d plans were interrupted while they were being saved</translation>
    </message>
    <message>
        <source>A plan was interrupted while it was being saved</source>
        <translation>A plan was interrupted while it was being saved</translation>
    </message>
    <message>
        <source>%zu remainder they had set aside is available again</source>
        <translation>%zu remainder they had set aside is available again</translation>
    </message>
    <message>
        <source>%zu remainders they had set aside are available again</source>
        <translation>%zu remainders they had set aside are available again</translation>
    </message>
    <message>
        <source>%zu remainder it had set aside is available again</source>
        <translation>%zu remainder it had set aside is available again</translation>
    </message>
    <message>
        <source>%zu remainders it had set aside are available again</source>
        <translation>%zu remainders it had set aside are available again</translation>
    </message>
    <message>
        <source>%zu remainder cut by their saved layouts stays used</source>
        <translation>%zu remainder cut by their saved layouts stays used</translation>
    </message>
    <message>
        <source>%zu remainders cut by their saved layouts stay used</source>
        <translation>%zu remainders cut by their saved layouts stay used</translation>
    </message>
    <message>
        <source>%zu remainder cut by its saved layouts stays used</source>
        <translation>%zu remainder cut by its saved layouts stays used</translation>
    </message>
    <message>
        <source>%zu remainders cut by its saved layouts stay used</source>
        <translation>%zu remainders cut by its saved layouts stay used</translation>
    </message>
    <message>
        <source>no remainder had to change</source>
        <translation>no remainder had to change</translation>
    </message>
    <message>
        <source>The record of an interrupted save could not be read; it was removed and the remainder store left as it was.</source>
        <translation>The record of an interrupted save could not be read; it was removed and the remainder store left as it was.</translation>
    </message>
    <message>
        <source>The records of %d interrupted saves could not be read; they were removed and the remainder store left as it was.</source>
        <translation>The records of %d interrupted saves could not be read; they were removed and the remainder store left as it was.</translation>
    </message>
</context>
<context>
    <name>RunTexts</name>
    <message>
        <source>Optimization to %d%%</source>
        <translation>Optimization to %d%%</translation>
    </message>
    <message>
        <source>Sheets Used : %lld</source>
        <translation>Sheets Used : %lld</translation>
    </message>
    <message>
        <source>Pieces Used : %lld de %lld</source>
        <translation>Pieces Used : %lld of %lld</translation>
    </message>
    <message>
        <source>with the cut width of %d mm it does not fit the remainder %dx%d</source>
        <translation>with the cut width of %d mm it does not fit the remainder %dx%d</translation>
    </message>
    <message>
        <source>with the cut width of %d mm it does not fit the sheet %dx%d</source>
        <translation>with the cut width of %d mm it does not fit the sheet %dx%d</translation>
    </message>
    <message>
        <source>it fits the remainder %dx%d only turned, and it may not be turned</source>
        <translation>it fits the remainder %dx%d only turned, and it may not be turned</translation>
    </message>
    <message>
        <source>it fits the sheet %dx%d only turned, and it may not be turned</source>
        <translation>it fits the sheet %dx%d only turned, and it may not be turned</translation>
    </message>
    <message>
        <source>it is larger than the remainder %dx%d</source>
        <translation>it is larger than the remainder %dx%d</translation>
    </message>
    <message>
        <source>it is larger than the sheet %dx%d</source>
        <translation>it is larger than the sheet %dx%d</translation>
    </message>
    <message>
        <source>the optimization was stopped</source>
        <translation>the optimization was stopped</translation>
    </message>
    <message>
        <source>no remainder of this material and type is left</source>
        <translation>no remainder of this material and type is left</translation>
    </message>
    <message>
        <source>the layout file holds no more layouts</source>
        <translation>the layout file holds no more layouts</translation>
    </message>
    <message>
        <source>the search ended before it placed these pieces</source>
        <translation>the search ended before it placed these pieces</translation>
    </message>
    <message>
        <source>All pieces are placed.</source>
        <translation>All pieces are placed.</translation>
    </message>
    <message>
        <source>The optimization was stopped; the sheet in work was not stored.</source>
        <translation>The optimization was stopped; the sheet in work was not stored.</translation>
    </message>
    <message>
        <source>No remainder of the job&apos;s material and type is left.</source>
        <translation>No remainder of the job&apos;s material and type is left.</translation>
    </message>
    <message>
        <source>No remaining piece can be placed on the remainder %dx%d.</source>
        <translation>No remaining piece can be placed on the remainder %dx%d.</translation>
    </message>
    <message>
        <source>No remaining piece can be placed on the sheet %dx%d.</source>
        <translation>No remaining piece can be placed on the sheet %dx%d.</translation>
    </message>
    <message>
        <source>The search of the sheet %dx%d ended before it placed a piece.</source>
        <translation>The search of the sheet %dx%d ended before it placed a piece.</translation>
    </message>
    <message>
        <source>The layout file holds no more layouts.</source>
        <translation>The layout file holds no more layouts.</translation>
    </message>
</context>
<context>
    <name>SheetDrawing</name>
    <message>
        <source>Row %d: %d x %d mm</source>
        <translation>Row %d: %d x %d mm</translation>
    </message>
    <message>
        <source> - may turn</source>
        <translation> - may turn</translation>
    </message>
    <message>
        <source> (turned here)</source>
        <translation> (turned here)</translation>
    </message>
    <message>
        <source> - may not turn</source>
        <translation> - may not turn</translation>
    </message>
    <message>
        <source>Layout: Sheet %s %s %dx%d mm</source>
        <translation>Layout: Sheet %s %s %dx%d mm</translation>
    </message>
    <message>
        <source>Distribuición de las piezas en la lámina</source>
        <translation>Layout of the pieces on the sheet</translation>
    </message>
    <message>
        <source>made for an earlier version of the job</source>
        <translation>made for an earlier version of the job</translation>
    </message>
    <message>
        <source>Repeat %d Sths.</source>
        <translation>Repeat %d Shts.</translation>
    </message>
    <message>
        <source>Sheet %d/%d</source>
        <translation>Sheet %d/%d</translation>
    </message>
    <message>
        <source>Pieces %d c.</source>
        <translation>Pieces %d c.</translation>
    </message>
    <message>
        <source>Surf. Sheet %sm2</source>
        <translation>Surf. Sheet %sm2</translation>
    </message>
    <message>
        <source>Surf. Used  %sm2</source>
        <translation>Surf. Used  %sm2</translation>
    </message>
    <message>
        <source>Yield %s%%</source>
        <translation>Yield %s%%</translation>
    </message>
    <message>
        <source>Waste %s%%</source>
        <translation>Waste %s%%</translation>
    </message>
</context>
<context>
    <name>SheetFile</name>
    <message>
        <source>the file has no record %zu</source>
        <translation>the file has no record %zu</translation>
    </message>
</context>
<context>
    <name>StandardSheets</name>
    <message>
        <source>the file holds %zu of the %zu standard sheet records</source>
        <translation>the file holds %zu of the %zu standard sheet records</translation>
    </message>
    <message>
        <source>there is no standard sheet %d</source>
        <translation>there is no standard sheet %d</translation>
    </message>
    <message>
        <source>there is no full standard sheet %d</source>
        <translation>there is no full standard sheet %d</translation>
    </message>
</context>
<context>
    <name>SvgExport</name>
    <message>
        <source>the drawing could not be started</source>
        <translation>the drawing could not be started</translation>
    </message>
</context>
<context>
    <name>UiDialogs</name>
    <message>
        <source>File error: %1<byte value="xd"/>
%2</source>
        <translation>File error: %1<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>ViewerCommands</name>
    <message>
        <source>The layouts were made for an earlier version of the job.</source>
        <translation>The layouts were made for an earlier version of the job.</translation>
    </message>
    <message>
        <source>Print them anyway?</source>
        <translation>Print them anyway?</translation>
    </message>
    <message>
        <source>Erase this layout anyway? The others stay as they are.</source>
        <translation>Erase this layout anyway? The others stay as they are.</translation>
    </message>
    <message>
        <source>The pieces they leave over cannot be told for the job as it is now, so no sheets are added. Optimize the job again in the main window to lay out every piece.</source>
        <translation>The pieces they leave over cannot be told for the job as it is now, so no sheets are added. Optimize the job again in the main window to lay out every piece.</translation>
    </message>
</context>
<context>
    <name>qv::gui::AboutBox</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Cutting plans for rectangular pieces</source>
        <translation>Cutting plans for rectangular pieces</translation>
    </message>
</context>
<context>
    <name>qv::gui::AddRemainderDialog</name>
    <message>
        <source>Add Remainders</source>
        <translation>Add Remainders</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Change Sheet...</source>
        <translation>Change Sheet...</translation>
    </message>
    <message>
        <source>&amp;Grabar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>qv::gui::CatalogDialog</name>
    <message>
        <source>Change Sheet</source>
        <translation>Change Sheet</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source> Material</source>
        <translation> Material</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>&amp;Select</translation>
    </message>
    <message>
        <source>Add &amp;Material</source>
        <translation>Add &amp;Material</translation>
    </message>
    <message>
        <source>Add &amp;Type</source>
        <translation>Add &amp;Type</translation>
    </message>
    <message>
        <source>&amp;Erase Material</source>
        <translation>&amp;Erase Material</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Here a sheet is only picked: the catalogue is changed with Change Sheet... in the main window</source>
        <translation>Here a sheet is only picked: the catalogue is changed with Change Sheet... in the main window</translation>
    </message>
    <message>
        <source>A sheet must be picked here: choose one and Select it</source>
        <translation>A sheet must be picked here: choose one and Select it</translation>
    </message>
</context>
<context>
    <name>qv::gui::LabelDialog</name>
    <message>
        <source>mm.</source>
        <translation>mm.</translation>
    </message>
    <message>
        <source>Etiquetas</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Largo</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Ancho</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Espacio entre columnas</source>
        <translation>Space between columns</translation>
    </message>
    <message>
        <source>Espacio entre filas</source>
        <translation>Space between rows</translation>
    </message>
    <message>
        <source>Mostrar Borde de la etiqueta</source>
        <translation>Show the label&apos;s border</translation>
    </message>
    <message>
        <source>Repetir piezas según cantidad</source>
        <translation>One label per piece (by quantity)</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>Añadir trabajo, material y distribución</source>
        <translation>Add job, material and layout</translation>
    </message>
    <message>
        <source>Imprimir etiquetas en un archivo PDF</source>
        <translation>Print labels to a PDF file</translation>
    </message>
    <message>
        <source>No se pudo iniciar la impresora.</source>
        <translation>The printer could not be started.</translation>
    </message>
</context>
<context>
    <name>qv::gui::LanguageMenu</name>
    <message>
        <source>The language changes the next time Quorvane starts.</source>
        <translation>The language changes the next time Quorvane starts.</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;System language</source>
        <translation>&amp;System language</translation>
    </message>
</context>
<context>
    <name>qv::gui::LayoutViewer</name>
    <message>
        <source>Distribuición de las piezas en la lámina</source>
        <translation>Layout of the pieces on the sheet</translation>
    </message>
    <message>
        <source>First Sheet</source>
        <translation>First Sheet</translation>
    </message>
    <message>
        <source>Previous Sheet</source>
        <translation>Previous Sheet</translation>
    </message>
    <message>
        <source>Next Sheet</source>
        <translation>Next Sheet</translation>
    </message>
    <message>
        <source>Last Sheet</source>
        <translation>Last Sheet</translation>
    </message>
    <message>
        <source>This is the first layout</source>
        <translation>This is the first layout</translation>
    </message>
    <message>
        <source>This is the last layout</source>
        <translation>This is the last layout</translation>
    </message>
    <message>
        <source>Every piece is placed: there are no pieces left over</source>
        <translation>Every piece is placed: there are no pieces left over</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Erase</source>
        <translation>&amp;Erase</translation>
    </message>
    <message>
        <source>&amp;Optimize</source>
        <translation>&amp;Optimize</translation>
    </message>
    <message>
        <source>To &amp;Scale</source>
        <translation>To &amp;Scale</translation>
    </message>
    <message>
        <source>Draw the sheet with its own proportions</source>
        <translation>Draw the sheet with its own proportions</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>Cut lists, offcuts and drawings</source>
        <translation>Cut lists, offcuts and drawings</translation>
    </message>
    <message>
        <source>Print &amp;Cut Lists</source>
        <translation>Print &amp;Cut Lists</translation>
    </message>
    <message>
        <source>Print each layout&apos;s cut list after its page</source>
        <translation>Print each layout&apos;s cut list after its page</translation>
    </message>
    <message>
        <source>&amp;Store Offcuts...</source>
        <translation>&amp;Store Offcuts...</translation>
    </message>
    <message>
        <source>Save Cut Lists as CS&amp;V...</source>
        <translation>Save Cut Lists as CS&amp;V...</translation>
    </message>
    <message>
        <source>&amp;Export SVG...</source>
        <translation>&amp;Export SVG...</translation>
    </message>
    <message>
        <source>Cut Lists</source>
        <translation>Cut Lists</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>This job has no layouts to export: optimize it first.</source>
        <translation>This job has no layouts to export: optimize it first.</translation>
    </message>
    <message>
        <source>Export SVG</source>
        <translation>Export SVG</translation>
    </message>
    <message>
        <source>The layout file holds no layouts: nothing was written.</source>
        <translation>The layout file holds no layouts: nothing was written.</translation>
    </message>
    <message>
        <source>%1 SVG files written to %2.</source>
        <translation>%1 SVG files written to %2.</translation>
    </message>
    <message>
        <source>¿Borrar esta Lámina?<byte value="xd"/><byte value="xd"/>!Todos los cortes serán marcados como &quot;No Utilizados&quot; !</source>
        <translation>Erase this sheet?<byte value="xd"/><byte value="xd"/>All its cuts will be marked as &quot;Not used&quot;!</translation>
    </message>
    <message>
        <source>Adding sheets for the pieces left over is not available in this version.</source>
        <translation>Adding sheets for the pieces left over is not available in this version.</translation>
    </message>
    <message>
        <source>Add sheets with these changes? Cancel changes nothing.</source>
        <translation>Add sheets with these changes? Cancel changes nothing.</translation>
    </message>
    <message>
        <source>Print to PDF file</source>
        <translation>Print to PDF file</translation>
    </message>
    <message>
        <source>The printer could not be started: %1</source>
        <translation>The printer could not be started: %1</translation>
    </message>
    <message>
        <source>This job has no layouts to print: optimize it first.</source>
        <translation>This job has no layouts to print: optimize it first.</translation>
    </message>
</context>
<context>
    <name>qv::gui::MainWindow</name>
    <message>
        <source>Precaución</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>Archivos de Cotización (*.kpz)</source>
        <translation>Quote files (*.kpz)</translation>
    </message>
    <message>
        <source>Optimize without it?<byte value="xd"/>Cancel keeps the list as typed; after the optimization, Undo brings it back.</source>
        <translation>Optimize without it?<byte value="xd"/>Cancel keeps the list as typed; after the optimization, Undo brings it back.</translation>
    </message>
    <message>
        <source>Optimize without them?<byte value="xd"/>Cancel keeps the list as typed; after the optimization, Undo brings it back.</source>
        <translation>Optimize without them?<byte value="xd"/>Cancel keeps the list as typed; after the optimization, Undo brings it back.</translation>
    </message>
    <message>
        <source>Optimize with these changes?<byte value="xd"/>Cancel keeps the list as typed; after the optimization, Undo brings it back.</source>
        <translation>Optimize with these changes?<byte value="xd"/>Cancel keeps the list as typed; after the optimization, Undo brings it back.</translation>
    </message>
    <message>
        <source>Open the layouts without it? Cancel opens the job without its layouts, so that the row can be completed.</source>
        <translation>Open the layouts without it? Cancel opens the job without its layouts, so that the row can be completed.</translation>
    </message>
    <message>
        <source>Open the layouts without them? Cancel opens the job without its layouts, so that the rows can be completed.</source>
        <translation>Open the layouts without them? Cancel opens the job without its layouts, so that the rows can be completed.</translation>
    </message>
    <message>
        <source>Open the layouts with these changes? Cancel opens the job as saved, without its layouts.</source>
        <translation>Open the layouts with these changes? Cancel opens the job as saved, without its layouts.</translation>
    </message>
    <message>
        <source>Totals of an earlier piece list</source>
        <translation>Totals of an earlier piece list</translation>
    </message>
    <message>
        <source>These totals belong to layouts made for an earlier version of the job: optimize again to bring them up to date.</source>
        <translation>These totals belong to layouts made for an earlier version of the job: optimize again to bring them up to date.</translation>
    </message>
    <message>
        <source>CSV files (*.csv *.txt);;All files (*)</source>
        <translation>CSV files (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Insert Row %1</source>
        <translation>Insert Row %1</translation>
    </message>
    <message>
        <source>Insert Rows %1-%2</source>
        <translation>Insert Rows %1-%2</translation>
    </message>
    <message>
        <source>Delete Row %1</source>
        <translation>Delete Row %1</translation>
    </message>
    <message>
        <source>Delete Rows %1-%2</source>
        <translation>Delete Rows %1-%2</translation>
    </message>
    <message>
        <source>Move Up Row %1</source>
        <translation>Move Up Row %1</translation>
    </message>
    <message>
        <source>Move Up Rows %1-%2</source>
        <translation>Move Up Rows %1-%2</translation>
    </message>
    <message>
        <source>Move Down Row %1</source>
        <translation>Move Down Row %1</translation>
    </message>
    <message>
        <source>Move Down Rows %1-%2</source>
        <translation>Move Down Rows %1-%2</translation>
    </message>
    <message>
        <source>Duplicate Row %1</source>
        <translation>Duplicate Row %1</translation>
    </message>
    <message>
        <source>Duplicate Rows %1-%2</source>
        <translation>Duplicate Rows %1-%2</translation>
    </message>
    <message>
        <source>Choose the job&apos;s sheet first (Change Sheet...)</source>
        <translation>Choose the job&apos;s sheet first (Change Sheet...)</translation>
    </message>
    <message>
        <source>The job has no layouts yet: optimize it first</source>
        <translation>The job has no layouts yet: optimize it first</translation>
    </message>
    <message>
        <source>&amp;File </source>
        <translation>&amp;File </translation>
    </message>
    <message>
        <source>&amp;New Optimization</source>
        <translation>&amp;New Optimization</translation>
    </message>
    <message>
        <source>&amp;Open Optimization</source>
        <translation>&amp;Open Optimization</translation>
    </message>
    <message>
        <source>&amp;Save Optimization</source>
        <translation>&amp;Save Optimization</translation>
    </message>
    <message>
        <source>S&amp;ave as..</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>&amp;Import Pieces (CSV)...</source>
        <translation>&amp;Import Pieces (CSV)...</translation>
    </message>
    <message>
        <source>Expor&amp;t Pieces (CSV)...</source>
        <translation>Expor&amp;t Pieces (CSV)...</translation>
    </message>
    <message>
        <source>&amp;Print Optimization</source>
        <translation>&amp;Print Optimization</translation>
    </message>
    <message>
        <source>Print &amp;List of pieces</source>
        <translation>Print &amp;List of Pieces</translation>
    </message>
    <message>
        <source>Print L&amp;abels</source>
        <translation>Print La&amp;bels</translation>
    </message>
    <message>
        <source>&amp;Setup Printer...</source>
        <translation>Printer Set&amp;up...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Insert Row</source>
        <translation>&amp;Insert Row</translation>
    </message>
    <message>
        <source>&amp;Delete Row</source>
        <translation>&amp;Delete Row</translation>
    </message>
    <message>
        <source>Move Row &amp;Up</source>
        <translation>Mo&amp;ve Row Up</translation>
    </message>
    <message>
        <source>Move Row Do&amp;wn</source>
        <translation>Move Row Do&amp;wn</translation>
    </message>
    <message>
        <source>Dup&amp;licate Row</source>
        <translation>Dup&amp;licate Row</translation>
    </message>
    <message>
        <source>&amp;Optimization</source>
        <translation>&amp;Optimization</translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>Optimize for &amp;Fewest Sheets</source>
        <translation>Optimize for &amp;Fewest Sheets</translation>
    </message>
    <message>
        <source>Use Stored &amp;Remainders</source>
        <translation>Use Stored &amp;Remainders</translation>
    </message>
    <message>
        <source>Optimize for Fewest Sheets also cuts the stored remainders of the job&apos;s material and type,
each at most once, and marks those it cuts as used</source>
        <translation>Optimize for Fewest Sheets also cuts the stored remainders of the job&apos;s material and type,
each at most once, and marks those it cuts as used</translation>
    </message>
    <message>
        <source>Also Half and &amp;Standard Sheets</source>
        <translation>Also Half and &amp;Standard Sheets</translation>
    </message>
    <message>
        <source>Optimize for Fewest Sheets may also use the standard sheets of the job&apos;s material and
type and their halves, as well as the job&apos;s own sheet</source>
        <translation>Optimize for Fewest Sheets may also use the standard sheets of the job&apos;s material and
type and their halves, as well as the job&apos;s own sheet</translation>
    </message>
    <message>
        <source>Fewest Sheets &amp;Time Limit...</source>
        <translation>Fewest Sheets &amp;Time Limit...</translation>
    </message>
    <message>
        <source>Show Nro. of &amp;Piece</source>
        <translation>Show &amp;Piece Numbers</translation>
    </message>
    <message>
        <source>Search T&amp;hreads...</source>
        <translation>Search T&amp;hreads...</translation>
    </message>
    <message>
        <source>&amp;List of Remainders</source>
        <translation>&amp;List of Remainders</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>New Optimization</source>
        <translation>New Optimization</translation>
    </message>
    <message>
        <source>Open Optimization</source>
        <translation>Open Optimization</translation>
    </message>
    <message>
        <source>Save Optimization</source>
        <translation>Save Optimization</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>Print Optimization</source>
        <translation>Print Optimization</translation>
    </message>
    <message>
        <source>Setup Printer</source>
        <translation>Printer Setup</translation>
    </message>
    <message>
        <source>Modify Optimization</source>
        <translation>Modify Optimization</translation>
    </message>
    <message>
        <source>Cutting Optimization</source>
        <translation>Cutting Optimization</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Job</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Change Sheet...</source>
        <translation>Change Sheet...</translation>
    </message>
    <message>
        <source>List of Pieces</source>
        <translation>List of Pieces</translation>
    </message>
    <message>
        <source>Edit Row %1 %2</source>
        <translation>Edit Row %1 %2</translation>
    </message>
    <message>
        <source>Total Sheets</source>
        <translation>Total Sheets</translation>
    </message>
    <message>
        <source>Total Pieces</source>
        <translation>Total Pieces</translation>
    </message>
    <message>
        <source>Pieces used</source>
        <translation>Pieces used</translation>
    </message>
    <message>
        <source>Total Yield</source>
        <translation>Total Yield</translation>
    </message>
    <message>
        <source>Total Waste</source>
        <translation>Total Waste</translation>
    </message>
    <message>
        <source>Total surface</source>
        <translation>Total surface</translation>
    </message>
    <message>
        <source>Surface used</source>
        <translation>Surface used</translation>
    </message>
    <message>
        <source>Porcentage</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>Yield</translation>
    </message>
    <message>
        <source>Width of</source>
        <translation>Saw</translation>
    </message>
    <message>
        <source>Cutting</source>
        <translation>Kerf</translation>
    </message>
    <message>
        <source>Change Cut Width</source>
        <translation>Change Kerf</translation>
    </message>
    <message>
        <source>Edit Job Description</source>
        <translation>Edit Job Description</translation>
    </message>
    <message>
        <source>Edit Date</source>
        <translation>Edit Date</translation>
    </message>
    <message>
        <source>%1 is not available in this version yet.</source>
        <translation>%1 is not available in this version yet.</translation>
    </message>
    <message>
        <source>Threads for the search of each sheet
(0 = one per processor core: %1 here):</source>
        <translation>Threads for the search of each sheet
(0 = one per processor core: %1 here):</translation>
    </message>
    <message>
        <source>Search Threads</source>
        <translation>Search Threads</translation>
    </message>
    <message>
        <source>Grabar archivo de Cotización</source>
        <translation>Save Quote File</translation>
    </message>
    <message>
        <source>La Cotización ha sido cambiada<byte value="xd"/>¿Grabar esta Cotización?</source>
        <translation>The quote has changed<byte value="xd"/>Save this quote?</translation>
    </message>
    <message>
        <source>Abir archivo de Cotización</source>
        <translation>Open Quote File</translation>
    </message>
    <message>
        <source>Los datos de la Cotización han cambiado<byte value="xd"/>¿Grabar esta Cotización antes de Salir?</source>
        <translation>The quote has changed<byte value="xd"/>Save this quote before exiting?</translation>
    </message>
    <message>
        <source>The material catalogue</source>
        <translation>The material catalogue</translation>
    </message>
    <message>
        <source>Change Sheet</source>
        <translation>Change Sheet</translation>
    </message>
    <message>
        <source>Optimizing</source>
        <translation>Optimizing</translation>
    </message>
    <message>
        <source>Optimizing for fewest sheets</source>
        <translation>Optimizing for fewest sheets</translation>
    </message>
    <message>
        <source>Los datos de la Cotización han cambiado<byte value="xd"/>¿Grabar esta Cotización con otro nombre?</source>
        <translation>The quote has changed<byte value="xd"/>Save this quote under another name?</translation>
    </message>
    <message>
        <source>Optimize (rows removed or merged)</source>
        <translation>Optimize (rows removed or merged)</translation>
    </message>
    <message>
        <source>Fewest Sheets Time Limit</source>
        <translation>Fewest Sheets Time Limit</translation>
    </message>
    <message>
        <source>Seconds the search for the fewest sheets may take (1 to %1):</source>
        <translation>Seconds the search for the fewest sheets may take (1 to %1):</translation>
    </message>
    <message>
        <source>The layout viewer</source>
        <translation>The layout viewer</translation>
    </message>
    <message>
        <source>Printing the layouts</source>
        <translation>Printing the layouts</translation>
    </message>
    <message>
        <source>Printing the list of pieces</source>
        <translation>Printing the list of pieces</translation>
    </message>
    <message>
        <source>Printing labels</source>
        <translation>Printing labels</translation>
    </message>
    <message>
        <source>The printer setup</source>
        <translation>The printer setup</translation>
    </message>
    <message>
        <source>The layouts were made for an earlier version of the job.</source>
        <translation>The layouts were made for an earlier version of the job.</translation>
    </message>
    <message>
        <source>Optimize again?</source>
        <translation>Optimize again?</translation>
    </message>
    <message>
        <source>The list of remainders</source>
        <translation>The list of remainders</translation>
    </message>
    <message>
        <source>The about box</source>
        <translation>The about box</translation>
    </message>
    <message>
        <source>El formato de fecha está incorrecto</source>
        <translation>The date format is incorrect</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Import Pieces (CSV)</source>
        <translation>Import Pieces (CSV)</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Nothing was imported.</translation>
    </message>
    <message>
        <source>Import Pieces</source>
        <translation>Import Pieces</translation>
    </message>
    <message>
        <source>Export Pieces (CSV)</source>
        <translation>Export Pieces (CSV)</translation>
    </message>
</context>
<context>
    <name>qv::gui::NewMaterialDialog</name>
    <message>
        <source>New Material</source>
        <translation>New Material</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>A type is added to this material: its name and size stay</source>
        <translation>A type is added to this material: its name and size stay</translation>
    </message>
</context>
<context>
    <name>qv::gui::OffcutDialog</name>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Store Offcuts</source>
        <translation>Store Offcuts</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Smallest offcut:</source>
        <translation>Smallest offcut:</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Size (mm)</source>
        <translation>Size (mm)</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Sheets</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>State</source>
        <translation>State</translation>
    </message>
    <message>
        <source>&amp;Store</source>
        <translation>&amp;Store</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>No layout leaves an offcut of at least %1 x %2 mm</source>
        <translation>No layout leaves an offcut of at least %1 x %2 mm</translation>
    </message>
    <message>
        <source>The offcuts could not be found: the message shown says why</source>
        <translation>The offcuts could not be found: the message shown says why</translation>
    </message>
    <message>
        <source>stored before</source>
        <translation>stored before</translation>
    </message>
    <message>
        <source>new</source>
        <translation>new</translation>
    </message>
    <message>
        <source>No layout leaves an offcut of at least %1 x %2 mm.</source>
        <translation>No layout leaves an offcut of at least %1 x %2 mm.</translation>
    </message>
    <message>
        <source>%1 layout(s) leave an offcut of at least %2 x %3 mm; %4 stored before.</source>
        <translation>%1 layout(s) leave an offcut of at least %2 x %3 mm; %4 stored before.</translation>
    </message>
    <message>
        <source>Every offcut found was stored before</source>
        <translation>Every offcut found was stored before</translation>
    </message>
    <message>
        <source>%1 offcut(s) stored in the remainder store.</source>
        <translation>%1 offcut(s) stored in the remainder store.</translation>
    </message>
</context>
<context>
    <name>qv::gui::PieceGrid</name>
    <message>
        <source>Length</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NO</translation>
    </message>
</context>
<context>
    <name>qv::gui::PieceSelectionDialog</name>
    <message>
        <source>SelectPiezas</source>
        <translation>Select Pieces</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>No row is chosen: click a row&apos;s &quot;Usar&quot; cell to make it SI</source>
        <translation>No row is chosen: click a row&apos;s &quot;Use&quot; cell to make it YES</translation>
    </message>
</context>
<context>
    <name>qv::gui::PrintingNotice</name>
    <message>
        <source>Brendolin</source>
        <translation>Brendolin</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>qv::gui::ProgressDialog</name>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>S&amp;kip Sheet</source>
        <translation>S&amp;kip Sheet</translation>
    </message>
    <message>
        <source>Stop is under way: the plan is being completed from the layouts found</source>
        <translation>Stop is under way: the plan is being completed from the layouts found</translation>
    </message>
    <message>
        <source>Stop the search and keep the best plan found so far</source>
        <translation>Stop the search and keep the best plan found so far</translation>
    </message>
</context>
<context>
    <name>qv::gui::RemainderListDialog</name>
    <message>
        <source>&amp;List of Remainders</source>
        <translation>&amp;List of Remainders</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>&amp;Add Remainder</source>
        <translation>&amp;Add Remainder</translation>
    </message>
    <message>
        <source>&amp;Erase Remainder</source>
        <translation>&amp;Erase Remainder</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>qv::gui::SheetSourceDialog</name>
    <message>
        <source>Seleccionar Residuo</source>
        <translation>Select Sheet</translation>
    </message>
    <message>
        <source>Material y Tamaño</source>
        <translation>Material and Size</translation>
    </message>
    <message>
        <source>Utilizar Residuos</source>
        <translation>Use Remainders</translation>
    </message>
    <message>
        <source>Cambiar Material </source>
        <translation>Change Material </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>There are no standard sheets: the material catalogue holds none (Change Sheet... in the main window adds one)</source>
        <translation>There are no standard sheets: the material catalogue holds none (Change Sheet... in the main window adds one)</translation>
    </message>
    <message>
        <source>The standard sheets (MoreUsed.db) could not be read: the message on opening says why</source>
        <translation>The standard sheets (MoreUsed.db) could not be read: the message on opening says why</translation>
    </message>
    <message>
        <source>There are no standard sheets yet.<byte value="xd"/>They are taken from the first four records of the material catalogue (material.db), which holds none.<byte value="xd"/>Add a material with &quot;Change Sheet...&quot; in the main window first.</source>
        <translation>There are no standard sheets yet.<byte value="xd"/>They are taken from the first four records of the material catalogue (material.db), which holds none.<byte value="xd"/>Add a material with &quot;Change Sheet...&quot; in the main window first.</translation>
    </message>
</context>
</TS>
