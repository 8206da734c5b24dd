<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AddSheets</name>
    <message>
        <source>ups</source>
        <translation>ups</translation>
    </message>
    <message>
        <source>La optimización no se realizó</source>
        <translation>La optimización no se realizó</translation>
    </message>
    <message>
        <source>el residuo %dx%d</source>
        <translation>el residuo %dx%d</translation>
    </message>
    <message>
        <source>la lámina %dx%d</source>
        <translation>la lámina %dx%d</translation>
    </message>
    <message>
        <source>No queda ninguna pieza por colocar en las filas elegidas</source>
        <translation>No queda ninguna pieza por colocar en las filas elegidas</translation>
    </message>
    <message>
        <source>La optimización fue detenida</source>
        <translation>La optimización fue detenida</translation>
    </message>
    <message>
        <source>No hay residuos disponibles del material y tipo de la Cotización</source>
        <translation>No hay residuos disponibles del material y tipo de la cotización</translation>
    </message>
    <message>
        <source>Ninguna de las piezas elegidas cabe en %s</source>
        <translation>Ninguna de las piezas elegidas cabe en %s</translation>
    </message>
    <message>
        <source>La búsqueda en %s terminó sin colocar ninguna pieza</source>
        <translation>La búsqueda en %s terminó sin colocar ninguna pieza</translation>
    </message>
    <message>
        <source>No se añadió ninguna lámina<byte value="xd"/>
</source>
        <translation>No se añadió ninguna lámina<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>La Cotización no admite más de 65535 láminas distintas</source>
        <translation>La cotización no admite más de 65535 láminas distintas</translation>
    </message>
    <message>
        <source>Optimización Completa<byte value="xd"/>
</source>
        <translation>Optimización completa<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Se añadieron %d láminas </source>
        <translation>Se añadieron %d láminas </translation>
    </message>
</context>
<context>
    <name>Catalog</name>
    <message>
        <source>Choose %s first</source>
        <translation>Elija primero %s</translation>
    </message>
    <message>
        <source>%s, %s</source>
        <translation>%s, %s</translation>
    </message>
    <message>
        <source>%s, and %s</source>
        <translation>%s y %s</translation>
    </message>
    <message>
        <source>%s and %s</source>
        <translation>%s y %s</translation>
    </message>
    <message>
        <source>Enter %s first</source>
        <translation>Escriba primero %s</translation>
    </message>
    <message>
        <source>Enter %s and choose %s first</source>
        <translation>Escriba %s y elija %s primero</translation>
    </message>
    <message>
        <source>Enter %s, and choose %s first</source>
        <translation>Escriba %s y elija %s primero</translation>
    </message>
    <message>
        <source>the material</source>
        <translation>el material</translation>
    </message>
    <message>
        <source>the type</source>
        <translation>el tipo</translation>
    </message>
    <message>
        <source>the code</source>
        <translation>el código</translation>
    </message>
    <message>
        <source>the length and width (%d to %d mm)</source>
        <translation>el largo y el ancho (de %d a %d mm)</translation>
    </message>
    <message>
        <source>the length (%d to %d mm)</source>
        <translation>el largo (de %d a %d mm)</translation>
    </message>
    <message>
        <source>the width (%d to %d mm)</source>
        <translation>el ancho (de %d a %d mm)</translation>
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
        <translation>aviso</translation>
    </message>
    <message>
        <source>note</source>
        <translation>nota</translation>
    </message>
    <message>
        <source>quorvane-cli: %s has no layouts to list the cuts of; optimize it first</source>
        <translation>quorvane-cli: %s no tiene distribuciones de las que listar los cortes; optimícela primero</translation>
    </message>
    <message>
        <source>quorvane-cli: %s: no cut list: %s</source>
        <translation>quorvane-cli: %s: sin lista de cortes: %s</translation>
    </message>
    <message>
        <source>the file is not a quote file (its signature is missing)</source>
        <translation>el archivo no es un archivo de cotización (le falta la firma)</translation>
    </message>
    <message>
        <source>quorvane-cli: unknown command &quot;%s&quot; (see quorvane-cli --help)</source>
        <translation>quorvane-cli: orden desconocida &quot;%s&quot; (vea quorvane-cli --help)</translation>
    </message>
    <message>
        <source>quorvane-cli: unknown option &quot;%s&quot; (see quorvane-cli --help)</source>
        <translation>quorvane-cli: opción desconocida &quot;%s&quot; (vea quorvane-cli --help)</translation>
    </message>
    <message>
        <source>quorvane-cli: %s%s (see quorvane-cli %s--help)</source>
        <translation>quorvane-cli: %s%s (vea quorvane-cli %s--help)</translation>
    </message>
    <message>
        <source>quorvane-cli: optimize: --store-offcuts &quot;%s&quot; is not LENGTHxWIDTH, two whole numbers of mm from 1 to 4999 (see quorvane-cli optimize --help)</source>
        <translation>quorvane-cli: optimize: --store-offcuts &quot;%s&quot; no es LARGOxANCHO, dos números enteros de mm de 1 a 4999 (vea quorvane-cli optimize --help)</translation>
    </message>
    <message>
        <source>Best plan %lld new sheets, %d remainders, bound %lld, elapsed %s</source>
        <translation>Mejor plan %lld láminas nuevas, %d residuos, cota inferior %lld, tiempo %s</translation>
    </message>
    <message>
        <source>Best plan %lld sheets, bound %lld, elapsed %s</source>
        <translation>Mejor plan %lld láminas, cota inferior %lld, tiempo %s</translation>
    </message>
    <message>
        <source>Sheet %d, pieces placed %lld of %lld, elapsed %s</source>
        <translation>Lámina %d, piezas colocadas %lld de %lld, tiempo %s</translation>
    </message>
    <message>
        <source>quorvane-cli: the target yield &quot;%s&quot; is not a whole percentage from 1 to 100</source>
        <translation>quorvane-cli: el aprovechamiento objetivo &quot;%s&quot; no es un porcentaje entero de 1 a 100</translation>
    </message>
    <message>
        <source>quorvane-cli: the thread count &quot;%s&quot; is not a whole number from 0 to 256</source>
        <translation>quorvane-cli: el número de hilos &quot;%s&quot; no es un número entero de 0 a 256</translation>
    </message>
    <message>
        <source>%s is for --fewest-sheets</source>
        <translation>%s es para --fewest-sheets</translation>
    </message>
    <message>
        <source>the time limit &quot;%s&quot; is not a number of seconds above 0 and up to 86400</source>
        <translation>el tiempo límite &quot;%s&quot; no es un número de segundos mayor que 0 y hasta 86400</translation>
    </message>
    <message>
        <source>quorvane-cli: %s: %s; nothing was imported</source>
        <translation>quorvane-cli: %s: %s; no se importó nada</translation>
    </message>
    <message>
        <source>quorvane-cli: %s has no layouts to print; optimize it first, or ask for --pieces</source>
        <translation>quorvane-cli: %s no tiene distribuciones que imprimir; optimícela primero o pida --pieces</translation>
    </message>
    <message>
        <source>the PDF file could not be started</source>
        <translation>no se pudo empezar el archivo PDF</translation>
    </message>
    <message>
        <source>quorvane-cli: %s has no piece rows to label</source>
        <translation>quorvane-cli: %s no tiene filas de piezas para etiquetar</translation>
    </message>
    <message>
        <source>quorvane-cli: nothing to print; %s was not written</source>
        <translation>quorvane-cli: nada que imprimir; no se escribió %s</translation>
    </message>
    <message>
        <source>quorvane-cli: this build has no printing (it was built without the desktop program)</source>
        <translation>quorvane-cli: esta versión no imprime (se compiló sin el programa de escritorio)</translation>
    </message>
    <message>
        <source>quorvane-cli: %s has no layouts to draw; optimize it first</source>
        <translation>quorvane-cli: %s no tiene distribuciones que dibujar; optimícela primero</translation>
    </message>
    <message>
        <source>quorvane-cli: the layout file of %s holds no layouts; nothing was written</source>
        <translation>quorvane-cli: el archivo de distribuciones de %s no tiene distribuciones; no se escribió nada</translation>
    </message>
    <message>
        <source>quorvane-cli: this build has no drawings (it was built without the desktop program)</source>
        <translation>quorvane-cli: esta versión no dibuja (se compiló sin el programa de escritorio)</translation>
    </message>
</context>
<context>
    <name>CliHelp</name>
    <message>
        <source>Exit status:</source>
        <translation>Estado de salida:</translation>
    </message>
    <message>
        <source>the command did its work</source>
        <translation>la orden hizo su trabajo</translation>
    </message>
    <message>
        <source>an error: a file that cannot be read or written, a refused job, a wrong command line</source>
        <translation>un error: un archivo que no se puede leer o escribir, una cotización rechazada, una línea de órdenes incorrecta</translation>
    </message>
    <message>
        <source>optimize: some pieces could not be placed (it says which and why)</source>
        <translation>optimize: algunas piezas no se pudieron colocar (dice cuáles y por qué)</translation>
    </message>
    <message>
        <source>See the manual page quorvane-cli(1) for the files each command reads and writes.</source>
        <translation>Vea la página de manual quorvane-cli(1) para los archivos que lee y escribe cada orden.</translation>
    </message>
    <message>
        <source>Batch commands on quote files (*.kpz): show a job, optimize it, print it to a PDF.</source>
        <translation>Órdenes por lotes sobre archivos de cotización (*.kpz): mostrar una cotización, optimizarla, imprimirla en un PDF.</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Uso</translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation>OPCIONES</translation>
    </message>
    <message>
        <source>SUBCOMMAND</source>
        <translation>ORDEN</translation>
    </message>
    <message>
        <source>SUBCOMMANDS</source>
        <translation>ÓRDENES</translation>
    </message>
    <message>
        <source>Positionals</source>
        <translation>Argumentos</translation>
    </message>
    <message>
        <source>REQUIRED</source>
        <translation>OBLIGATORIO</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Print the version and exit</source>
        <translation>Muestra la versión y termina</translation>
    </message>
    <message>
        <source>Print this help and exit</source>
        <translation>Muestra esta ayuda y termina</translation>
    </message>
    <message>
        <source>The language of the messages, the help and the printed pages: en (English) or es (Spanish) (default: the desktop program&apos;s setting, else the system&apos;s)</source>
        <translation>El idioma de los mensajes, la ayuda y las páginas impresas: en (inglés) o es (español) (por omisión: la configuración del programa de escritorio, si no la del sistema)</translation>
    </message>
    <message>
        <source>The quote file</source>
        <translation>El archivo de cotización</translation>
    </message>
    <message>
        <source>Print a job, its totals and its layouts</source>
        <translation>Muestra una cotización, sus totales y sus distribuciones</translation>
    </message>
    <message>
        <source>Optimize a job on its own sheet and save the layouts</source>
        <translation>Optimiza una cotización en su propia lámina y guarda las distribuciones</translation>
    </message>
    <message>
        <source>The target yield in per cent, 1 to 100 (default: the desktop program&apos;s setting, else 99)</source>
        <translation>El aprovechamiento objetivo en porcentaje, de 1 a 100 (por omisión: la configuración del programa de escritorio, si no 99)</translation>
    </message>
    <message>
        <source>Plan the whole job for the fewest sheets, and print the proven bound</source>
        <translation>Planifica toda la cotización para el menor número de láminas y muestra la cota inferior demostrada</translation>
    </message>
    <message>
        <source>Seconds for the fewest-sheets plan (default: the desktop program&apos;s setting, else 10)</source>
        <translation>Segundos para el plan de menos láminas (por omisión: la configuración del programa de escritorio, si no 10)</translation>
    </message>
    <message>
        <source>With --fewest-sheets: plan over the stock, cutting the available remainders of the job&apos;s material and type in the job folder&apos;s residuo.db (each at most once) before new sheets</source>
        <translation>Con --fewest-sheets: planifica sobre las existencias, cortando antes que láminas nuevas los residuos disponibles del material y tipo de la cotización en el residuo.db de la carpeta de la cotización (cada uno una vez como máximo)</translation>
    </message>
    <message>
        <source>With --fewest-sheets: plan over the stock, buying also the standard sheets of MoreUsed.db of the job&apos;s material and type, full and half, beside the job&apos;s sheet</source>
        <translation>Con --fewest-sheets: planifica sobre las existencias, comprando además de la lámina de la cotización las láminas estándar de MoreUsed.db de su material y tipo, enteras y medias</translation>
    </message>
    <message>
        <source>Store the largest offcut of each sheet of at least LENGTHxWIDTH mm in the remainder store</source>
        <translation>Guarda en residuos el mayor residuo de cada lámina de al menos LARGOxANCHO mm</translation>
    </message>
    <message>
        <source>Threads for the search of each sheet, 0 to 256, 0 = one per processor core (default: the desktop program&apos;s setting, else 0); the layouts are the same with any number</source>
        <translation>Hilos para la búsqueda de cada lámina, de 0 a 256, 0 = uno por núcleo del procesador (por omisión: la configuración del programa de escritorio, si no 0); las distribuciones son las mismas con cualquier número</translation>
    </message>
    <message>
        <source>Write the layouts (and the piece list, the labels) to a PDF</source>
        <translation>Escribe las distribuciones (y la lista de piezas, las etiquetas) en un PDF</translation>
    </message>
    <message>
        <source>The PDF file to write</source>
        <translation>El archivo PDF que se escribe</translation>
    </message>
    <message>
        <source>Add the piece list</source>
        <translation>Añade la lista de piezas</translation>
    </message>
    <message>
        <source>Add the labels</source>
        <translation>Añade las etiquetas</translation>
    </message>
    <message>
        <source>Add each layout&apos;s cut list after its page</source>
        <translation>Añade la lista de cortes de cada distribución después de su página</translation>
    </message>
    <message>
        <source>Replace a job&apos;s piece list with the rows of a CSV file</source>
        <translation>Sustituye la lista de piezas de una cotización por las filas de un archivo CSV</translation>
    </message>
    <message>
        <source>The piece list</source>
        <translation>La lista de piezas</translation>
    </message>
    <message>
        <source>Write a job&apos;s piece list, cut lists or drawings</source>
        <translation>Escribe la lista de piezas, las listas de cortes o los dibujos de una cotización</translation>
    </message>
    <message>
        <source>Write the piece list as CSV</source>
        <translation>Escribe la lista de piezas como CSV</translation>
    </message>
    <message>
        <source>Write the cut list of every layout as CSV</source>
        <translation>Escribe la lista de cortes de cada distribución como CSV</translation>
    </message>
    <message>
        <source>Write one SVG drawing per layout into DIR</source>
        <translation>Escribe un dibujo SVG por distribución en DIR</translation>
    </message>
    <message>
        <source>Subcommands</source>
        <translation>Órdenes</translation>
    </message>
</context>
<context>
    <name>CutList</name>
    <message>
        <source>layout %d holds more than %d pieces</source>
        <translation>la distribución %d tiene más de %d piezas</translation>
    </message>
    <message>
        <source>layout %d has no sheet size</source>
        <translation>la distribución %d no tiene tamaño de lámina</translation>
    </message>
    <message>
        <source>layout %d has a piece not larger than the cut width</source>
        <translation>la distribución %d tiene una pieza no mayor que el ancho de corte</translation>
    </message>
    <message>
        <source>layout %d has a piece outside its sheet</source>
        <translation>la distribución %d tiene una pieza fuera de su lámina</translation>
    </message>
    <message>
        <source>the pieces of layout %d cannot be parted by straight cuts</source>
        <translation>las piezas de la distribución %d no se pueden separar con cortes rectos</translation>
    </message>
    <message>
        <source>sheet</source>
        <translation>lámina</translation>
    </message>
    <message>
        <source>band %d</source>
        <translation>franja %d</translation>
    </message>
    <message>
        <source>strip %d</source>
        <translation>tira %d</translation>
    </message>
    <message>
        <source>part %d</source>
        <translation>parte %d</translation>
    </message>
    <message>
        <source>across</source>
        <translation>transversal</translation>
    </message>
    <message>
        <source>along</source>
        <translation>longitudinal</translation>
    </message>
    <message>
        <source>row %d</source>
        <translation>fila %d</translation>
    </message>
</context>
<context>
    <name>CutListPages</name>
    <message>
        <source>Cut</source>
        <translation>Corte</translation>
    </message>
    <message>
        <source>Stage</source>
        <translation>Etapa</translation>
    </message>
    <message>
        <source>Part</source>
        <translation>Parte</translation>
    </message>
    <message>
        <source>Dir.</source>
        <translation>Dir.</translation>
    </message>
    <message>
        <source>At</source>
        <translation>En</translation>
    </message>
    <message>
        <source>Fence</source>
        <translation>Guía</translation>
    </message>
    <message>
        <source>Frees / leaves</source>
        <translation>Libera / deja</translation>
    </message>
    <message>
        <source>Cut list: %s - Layout %d of %d</source>
        <translation>Lista de cortes: %s - Distribución %d de %d</translation>
    </message>
    <message>
        <source>Sheet: %s %d x %d mm   Sheets: %d   Cut width: %d mm</source>
        <translation>Lámina: %s %d x %d mm   Láminas: %d   Ancho de corte: %d mm</translation>
    </message>
    <message>
        <source>At: from the part&apos;s start edge.  Fence: from the last cut or the edge, the size cut off.</source>
        <translation>En: desde el borde inicial de la parte.  Guía: desde el último corte o el borde, la medida que se corta.</translation>
    </message>
    <message>
        <source>No cut list: %s</source>
        <translation>Sin lista de cortes: %s</translation>
    </message>
    <message>
        <source>offcut %d x %d</source>
        <translation>residuo %d x %d</translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>it is not a folder</source>
        <translation>no es una carpeta</translation>
    </message>
</context>
<context>
    <name>JobCommands</name>
    <message>
        <source> %d lam.</source>
        <translation> %d lám.</translation>
    </message>
    <message>
        <source> %d c.</source>
        <translation> %d pzas.</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not a valid whole number</source>
        <translation>&quot;%s&quot; no es un número entero válido</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is too large a number</source>
        <translation>&quot;%s&quot; es un número demasiado grande</translation>
    </message>
    <message>
        <source>El largo de la pieza es muy grande<byte value="xd"/>El tamaño máximo es 4000 mm</source>
        <translation>El largo de la pieza es muy grande<byte value="xd"/>El tamaño máximo es 4000 mm</translation>
    </message>
    <message>
        <source>El ancho de la lámina es muy grande<byte value="xd"/>El tamaño máximo es 3000 mm</source>
        <translation>El ancho de la pieza es muy grande<byte value="xd"/>El tamaño máximo es 3000 mm</translation>
    </message>
    <message>
        <source>Son demasiadas piezas<byte value="xd"/>la cantidad máxima es 1000 pzas</source>
        <translation>Son demasiadas piezas<byte value="xd"/>La cantidad máxima es 1000 piezas</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not a valid date (the expected form is %s)</source>
        <translation>&quot;%s&quot; no es una fecha válida (la forma esperada es %s)</translation>
    </message>
    <message>
        <source>Row %d: %s</source>
        <translation>Fila %d: %s</translation>
    </message>
    <message>
        <source>(new job)</source>
        <translation>(cotización nueva)</translation>
    </message>
    <message>
        <source>%s and %s</source>
        <translation>%s y %s</translation>
    </message>
    <message>
        <source>%s and %d more</source>
        <translation>%s y %d más</translation>
    </message>
    <message>
        <source>Row %s is incomplete (length, width or quantity missing) and will be removed from the job.</source>
        <translation>La fila %s está incompleta (le falta el largo, el ancho o la cantidad) y se quitará de la cotización.</translation>
    </message>
    <message>
        <source>Rows %s are incomplete (length, width or quantity missing) and will be removed from the job.</source>
        <translation>Las filas %s están incompletas (les falta el largo, el ancho o la cantidad) y se quitarán de la cotización.</translation>
    </message>
    <message>
        <source>Rows %s are the same piece and will be merged into row %d.</source>
        <translation>Las filas %s son la misma pieza y se unirán en la fila %d.</translation>
    </message>
    <message>
        <source>Rows %s are the same piece and will be merged into row %d; the description of row %s goes.</source>
        <translation>Las filas %s son la misma pieza y se unirán en la fila %d; se pierde la descripción de la fila %s.</translation>
    </message>
    <message>
        <source>Rows %s are the same piece and will be merged into row %d; the descriptions of rows %s go.</source>
        <translation>Las filas %s son la misma pieza y se unirán en la fila %d; se pierden las descripciones de las filas %s.</translation>
    </message>
    <message>
        <source>%d more groups of equal rows will be merged.</source>
        <translation>Se unirán %d grupos más de filas iguales.</translation>
    </message>
</context>
<context>
    <name>JobFiles</name>
    <message>
        <source>the file name is longer than 80 characters; choose a shorter name or folder</source>
        <translation>el nombre del archivo tiene más de 80 caracteres; elija un nombre o una carpeta más cortos</translation>
    </message>
    <message>
        <source>a quote file cannot end in &quot;OPT&quot;: that is the name of its layout file</source>
        <translation>un archivo de cotización no puede terminar en &quot;OPT&quot;: ese es el nombre de su archivo de distribuciones</translation>
    </message>
    <message>
        <source>the file is not a complete quote file</source>
        <translation>el archivo no es un archivo de cotización completo</translation>
    </message>
    <message>
        <source>its sheet of %d x %d mm has no size</source>
        <translation>su lámina de %d x %d mm no tiene tamaño</translation>
    </message>
    <message>
        <source>its piece type %d is not one of 0 to %d</source>
        <translation>su tipo de pieza %d no está entre 0 y %d</translation>
    </message>
    <message>
        <source>it holds %lld pieces on one sheet</source>
        <translation>tiene %lld piezas en una lámina</translation>
    </message>
    <message>
        <source>its pieces of %d x %d mm have no size</source>
        <translation>sus piezas de %d x %d mm no tienen tamaño</translation>
    </message>
    <message>
        <source>its pieces reach beyond its sheet of %d x %d mm</source>
        <translation>sus piezas se salen de su lámina de %d x %d mm</translation>
    </message>
    <message>
        <source>record %d is damaged: %s</source>
        <translation>el registro %d está dañado: %s</translation>
    </message>
</context>
<context>
    <name>Labels</name>
    <message>
        <source>rotar</source>
        <translation>puede girar</translation>
    </message>
    <message>
        <source>no rotar</source>
        <translation>no puede girar</translation>
    </message>
    <message>
        <source>Distribución %d</source>
        <translation>Distribución %d</translation>
    </message>
    <message>
        <source>Distribuciones %s</source>
        <translation>Distribuciones %s</translation>
    </message>
    <message>
        <source>Etiquetas </source>
        <translation>Etiquetas </translation>
    </message>
    <message>
        <source>La etiqueta no cabe en la página.<byte value="xd"/><byte value="xd"/>Reduzca el largo, el ancho o los espacios de la etiqueta.</source>
        <translation>La etiqueta no cabe en la página.<byte value="xd"/><byte value="xd"/>Reduzca el largo, el ancho o los espacios de la etiqueta.</translation>
    </message>
</context>
<context>
    <name>LayoutMatch</name>
    <message>
        <source>The piece list has changed since the layouts were made.</source>
        <translation>La lista de piezas ha cambiado desde que se hicieron las distribuciones.</translation>
    </message>
    <message>
        <source>The layouts hold pieces that the job no longer has (a size or the cut width has changed).</source>
        <translation>Las distribuciones tienen piezas que la cotización ya no tiene (cambió una medida o el ancho de corte).</translation>
    </message>
    <message>
        <source>The layouts hold more pieces than the job now asks for.</source>
        <translation>Las distribuciones tienen más piezas de las que la cotización pide ahora.</translation>
    </message>
    <message>
        <source>The job&apos;s sheet has changed since the layouts were made.</source>
        <translation>La lámina de la cotización ha cambiado desde que se hicieron las distribuciones.</translation>
    </message>
    <message>
        <source>The layouts number the rows of another piece list (rows were added, removed, moved, merged or turned since).</source>
        <translation>Las distribuciones numeran las filas de otra lista de piezas (desde entonces se añadieron, quitaron, movieron, unieron o giraron filas).</translation>
    </message>
</context>
<context>
    <name>LayoutSheet</name>
    <message>
        <source>Standard sheet %d x %d</source>
        <translation>Lámina estándar %d x %d</translation>
    </message>
    <message>
        <source>Half sheet %d x %d</source>
        <translation>Media lámina %d x %d</translation>
    </message>
    <message>
        <source>Remainder record %lld, %d x %d (not in the store)</source>
        <translation>Residuo del registro %lld, %d x %d (no está en el archivo de residuos)</translation>
    </message>
    <message>
        <source>Remainder record %lld, %d x %d (the store cannot be read)</source>
        <translation>Residuo del registro %lld, %d x %d (no se puede leer el archivo de residuos)</translation>
    </message>
    <message>
        <source>Remainder %d x %d (record %lld)</source>
        <translation>Residuo %d x %d (registro %lld)</translation>
    </message>
    <message>
        <source>Remainder %s, %d x %d (record %lld)</source>
        <translation>Residuo %s, %d x %d (registro %lld)</translation>
    </message>
    <message>
        <source>Remainder %d x %d (record %lld, stored as %d x %d)</source>
        <translation>Residuo %d x %d (registro %lld, guardado como %d x %d)</translation>
    </message>
    <message>
        <source>Remainder %s, %d x %d (record %lld, stored as %d x %d)</source>
        <translation>Residuo %s, %d x %d (registro %lld, guardado como %d x %d)</translation>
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
        <translation>Planes de corte para piezas rectangulares.

Abre FILE.kpz, si no la última cotización, si no la cotización de inicio prueba.kpz.
El programa trabaja en su carpeta de datos: $QUORVANE_DATA, si no
$XDG_DATA_HOME/quorvane, si no ~/.local/share/quorvane, que crea y llena con el
catálogo y las cotizaciones de ejemplo la primera vez. Si se inicia de nuevo mientras
está abierto, abre el archivo en el programa que ya está abierto.</translation>
    </message>
    <message>
        <source>The quote file to open.</source>
        <translation>El archivo de cotización que se abre.</translation>
    </message>
    <message>
        <source>quorvane: give one quote file at most</source>
        <translation>quorvane: indique un archivo de cotización como máximo</translation>
    </message>
    <message>
        <source>The data folder %1 cannot be used: %2.<byte value="xd"/>The program works in the folder %3.</source>
        <translation>No se puede usar la carpeta de datos %1: %2.<byte value="xd"/>El programa trabaja en la carpeta %3.</translation>
    </message>
</context>
<context>
    <name>PagedText</name>
    <message>
        <source>Page %d of %d</source>
        <translation>Página %d de %d</translation>
    </message>
</context>
<context>
    <name>PieceCsv</name>
    <message>
        <source>out of memory</source>
        <translation>no hay memoria suficiente</translation>
    </message>
    <message>
        <source>a quote in the wrong place (a quoted field must be quoted whole, and a quote inside it written twice)</source>
        <translation>unas comillas fuera de lugar (un campo entre comillas debe ir entero entre comillas, y unas comillas dentro de él se escriben dos veces)</translation>
    </message>
    <message>
        <source>a quoted field is not closed</source>
        <translation>un campo entre comillas no está cerrado</translation>
    </message>
    <message>
        <source>the file is empty: it needs a header row (length, width, quantity, may-turn, description)</source>
        <translation>el archivo está vacío: necesita una fila de encabezado (largo, ancho, cantidad, girar, descripción)</translation>
    </message>
    <message>
        <source>the line has more fields than the header row names (%zu)</source>
        <translation>la línea tiene más campos de los que nombra la fila de encabezado (%zu)</translation>
    </message>
    <message>
        <source>the piece list holds at most %d rows</source>
        <translation>la lista de piezas tiene como máximo %d filas</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not a whole number</source>
        <translation>&quot;%s&quot; no es un número entero</translation>
    </message>
    <message>
        <source>%s is more than the largest %s, %d</source>
        <translation>%s es más que el máximo de %s, %d</translation>
    </message>
    <message>
        <source>%s is more than the largest %s, %d mm</source>
        <translation>%s es más que el máximo de %s, %d mm</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not one of yes, no, y, n, si, true, false, 1, 0</source>
        <translation>&quot;%s&quot; no es ninguno de sí, si, s, no, n, yes, y, true, false, 1, 0</translation>
    </message>
    <message>
        <source>the header row names the %s column twice</source>
        <translation>la fila de encabezado nombra dos veces la columna %s</translation>
    </message>
    <message>
        <source>the header row has no %s column (it must name the columns: length, width, quantity, may-turn, description)</source>
        <translation>la fila de encabezado no tiene la columna %s (debe nombrar las columnas length o largo, width o ancho, quantity o cantidad, may-turn o girar, description o descripción)</translation>
    </message>
    <message>
        <source>Line %d: %s</source>
        <translation>Línea %d: %s</translation>
    </message>
    <message>
        <source>Line %d (%s): %s</source>
        <translation>Línea %d (%s): %s</translation>
    </message>
    <message>
        <source>Line %d, column %d: %s</source>
        <translation>Línea %d, columna %d: %s</translation>
    </message>
    <message>
        <source>Line %d, column %d (%s): %s</source>
        <translation>Línea %d, columna %d (%s): %s</translation>
    </message>
    <message>
        <source>the file is UTF-16 text; save it as CSV in UTF-8 or Windows-1252</source>
        <translation>el archivo es texto UTF-16; guárdelo como CSV en UTF-8 o Windows-1252</translation>
    </message>
</context>
<context>
    <name>PieceList</name>
    <message>
        <source>Length</source>
        <translation>Largo</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Girar</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>The list of pieces holds at most %d rows, and its last row is in use: there is no room for %d more. Delete rows first.</source>
        <translation>La lista de piezas tiene como máximo %d filas, y su última fila está en uso: no hay espacio para %d más. Borre filas primero.</translation>
    </message>
    <message>
        <source>The list of pieces holds at most %d rows, and its last %d rows are in use: there is no room for %d more. Delete rows first.</source>
        <translation>La lista de piezas tiene como máximo %d filas, y sus últimas %d filas están en uso: no hay espacio para %d más. Borre filas primero.</translation>
    </message>
    <message>
        <source>row %d %s</source>
        <translation>fila %d %s</translation>
    </message>
    <message>
        <source>There is nothing to paste.</source>
        <translation>No hay nada que pegar.</translation>
    </message>
    <message>
        <source>The pasted block has %d rows, and the list of pieces holds at most %d: from row %d only %d fit. Nothing was pasted.</source>
        <translation>El bloque pegado tiene %d filas, y la lista de piezas tiene como máximo %d: desde la fila %d solo caben %d. No se pegó nada.</translation>
    </message>
    <message>
        <source>The pasted block has %d columns: from the %s column only %d fit (up to Description). Nothing was pasted.</source>
        <translation>El bloque pegado tiene %d columnas: desde la columna %s solo caben %d (hasta Descripción). No se pegó nada.</translation>
    </message>
    <message>
        <source>%s and %zu more</source>
        <translation>%s y %zu más</translation>
    </message>
    <message>
        <source>This pasted value was refused and left empty: %s.</source>
        <translation>Este valor pegado se rechazó y su celda quedó vacía: %s.</translation>
    </message>
    <message>
        <source>These pasted values were refused and left empty: %s.</source>
        <translation>Estos valores pegados se rechazaron y sus celdas quedaron vacías: %s.</translation>
    </message>
</context>
<context>
    <name>PieceSelection</name>
    <message>
        <source>Pzas. %d de %d</source>
        <translation>Pzas. %d de %d</translation>
    </message>
    <message>
        <source>Largo</source>
        <translation>Largo</translation>
    </message>
    <message>
        <source>Ancho</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Cantidad</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Usar</source>
        <translation>Usar</translation>
    </message>
    <message>
        <source> NO</source>
        <translation> NO</translation>
    </message>
    <message>
        <source> SI</source>
        <translation> SÍ</translation>
    </message>
    <message>
        <source>Muy grande</source>
        <translation>Muy grande</translation>
    </message>
</context>
<context>
    <name>PlanTexts</name>
    <message>
        <source>%lld sheet</source>
        <translation>%lld lámina</translation>
    </message>
    <message>
        <source>%lld sheets</source>
        <translation>%lld láminas</translation>
    </message>
    <message>
        <source>%lld new sheet</source>
        <translation>%lld lámina nueva</translation>
    </message>
    <message>
        <source>%lld new sheets</source>
        <translation>%lld láminas nuevas</translation>
    </message>
    <message>
        <source>Fewest Sheets</source>
        <translation>Menos láminas</translation>
    </message>
    <message>
        <source>Best Plan : -</source>
        <translation>Mejor plan : -</translation>
    </message>
    <message>
        <source>Best Plan : %s</source>
        <translation>Mejor plan : %s</translation>
    </message>
    <message>
        <source>Lower Bound : -</source>
        <translation>Cota inferior : -</translation>
    </message>
    <message>
        <source>Lower Bound : %lld proven</source>
        <translation>Cota inferior : %lld demostrada</translation>
    </message>
    <message>
        <source>Lower Bound : %lld</source>
        <translation>Cota inferior : %lld</translation>
    </message>
    <message>
        <source>%s of %s</source>
        <translation>%s de %s</translation>
    </message>
    <message>
        <source>Fewest New Sheets</source>
        <translation>Menos láminas nuevas</translation>
    </message>
    <message>
        <source>New Sheets : -</source>
        <translation>Láminas nuevas : -</translation>
    </message>
    <message>
        <source>New Area : -</source>
        <translation>Área nueva : -</translation>
    </message>
    <message>
        <source>Remainders : -</source>
        <translation>Residuos : -</translation>
    </message>
    <message>
        <source>New Sheets : %lld</source>
        <translation>Láminas nuevas : %lld</translation>
    </message>
    <message>
        <source>New Area : %s</source>
        <translation>Área nueva : %s</translation>
    </message>
    <message>
        <source>Remainders : %d</source>
        <translation>Residuos : %d</translation>
    </message>
    <message>
        <source>Area Bound : -</source>
        <translation>Cota de área : -</translation>
    </message>
    <message>
        <source>Area Bound : %s proven</source>
        <translation>Cota de área : %s demostrada</translation>
    </message>
    <message>
        <source>Area Bound : %s</source>
        <translation>Cota de área : %s</translation>
    </message>
    <message>
        <source>Proven fewest: %s</source>
        <translation>Mínimo demostrado: %s</translation>
    </message>
    <message>
        <source>Lower bound: %s</source>
        <translation>Cota inferior: %s</translation>
    </message>
    <message>
        <source>Proven least: %s of new sheets</source>
        <translation>Mínimo demostrado: %s de láminas nuevas</translation>
    </message>
    <message>
        <source>Lower bound: %s of new sheets</source>
        <translation>Cota inferior: %s de láminas nuevas</translation>
    </message>
</context>
<context>
    <name>PreparationTexts</name>
    <message>
        <source>Este no es un archivo valido<byte value="xd"/>
</source>
        <translation>Este no es un archivo válido<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Esta pieza es más grande que la lámina<byte value="xd"/>
</source>
        <translation>Esta pieza es más grande que la lámina<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Pza %d  %dx%d</source>
        <translation>Pza %d  %dx%d</translation>
    </message>
    <message>
        <source>Demasiadas piezas iguales<byte value="xd"/>
</source>
        <translation>Demasiadas piezas iguales<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Las filas %d y %d de %dx%d suman %d piezas; el máximo por fila es 65535</source>
        <translation>Las filas %d y %d de %dx%d suman %d piezas; el máximo por fila es 65535</translation>
    </message>
</context>
<context>
    <name>PrintPages</name>
    <message>
        <source>(no name)</source>
        <translation>(sin nombre)</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>sí</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Fila</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Largo</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Girar</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>%s - Sheet %s %dx%d mm - Layout %d of %d, Repeat %d Sths. (sheets %d to %d of %d)</source>
        <translation>%s - Lámina %s %dx%d mm - Distribución %d de %d, repite %d lám. (láminas %d a %d de %d)</translation>
    </message>
    <message>
        <source>Piece list: %s</source>
        <translation>Lista de piezas: %s</translation>
    </message>
    <message>
        <source>Sheet: %s %dmm x %dmm   Cut width: %d mm</source>
        <translation>Lámina: %s %dmm x %dmm   Ancho de corte: %d mm</translation>
    </message>
    <message>
        <source>Date: %s   Sheet: %s %dmm x %dmm   Cut width: %d mm</source>
        <translation>Fecha: %s   Lámina: %s %dmm x %dmm   Ancho de corte: %d mm</translation>
    </message>
    <message>
        <source>Rows: %d   Pieces: %ld</source>
        <translation>Filas: %d   Piezas: %ld</translation>
    </message>
    <message>
        <source>Last optimization: %d sheets, %d layouts, %d of %d pieces placed, yield %s%%</source>
        <translation>Última optimización: %d láminas, %d distribuciones, %d de %d piezas colocadas, aprovechamiento %s%%</translation>
    </message>
    <message>
        <source>Surface of the sheets %sm2, surface used %sm2</source>
        <translation>Superficie de las láminas %sm2, superficie usada %sm2</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Pieces not placed because %s:</source>
        <translation>Piezas no colocadas porque %s:</translation>
    </message>
    <message>
        <source>Row %d: %lld piece</source>
        <translation>Fila %d: %lld pieza</translation>
    </message>
    <message>
        <source>Row %d: %lld pieces</source>
        <translation>Fila %d: %lld piezas</translation>
    </message>
    <message>
        <source>and %d more rows</source>
        <translation>y %d filas más</translation>
    </message>
    <message>
        <source>The optimization ended with an unknown error.</source>
        <translation>La optimización terminó con un error desconocido.</translation>
    </message>
    <message>
        <source>Stop this Optimization?<byte value="xd"/><byte value="xd"/>All previous sheets will lost!</source>
        <translation>¿Desea detener esta optimización?<byte value="xd"/><byte value="xd"/>¡Se perderán todas las láminas anteriores!</translation>
    </message>
    <message>
        <source>Skip this sheet optimization?<byte value="xd"/><byte value="xd"/>This Yield will be stored<byte value="xd"/>and then continue with next sheet</source>
        <translation>¿Desea saltar la optimización de esta lámina?<byte value="xd"/><byte value="xd"/>Se guardará este aprovechamiento<byte value="xd"/>y se continuará con la siguiente lámina</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[opciones]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opciones:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumentos:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Muestra la ayuda de las opciones de la línea de órdenes.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Muestra la ayuda, también de las opciones propias de Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Muestra la versión.</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>the file is not open</source>
        <translation>el archivo no está abierto</translation>
    </message>
    <message>
        <source>read beyond the end of the file (record %zu)</source>
        <translation>lectura más allá del final del archivo (registro %zu)</translation>
    </message>
</context>
<context>
    <name>RemainderTexts</name>
    <message>
        <source>remainder %s (record %d) is no longer available; optimize again</source>
        <translation>el residuo %s (registro %d) ya no está disponible; optimice de nuevo</translation>
    </message>
    <message>
        <source>remainder %s (record %d) is no longer the %ux%u the plan read; optimize again</source>
        <translation>el residuo %s (registro %d) ya no es el de %ux%u que leyó el plan; optimice de nuevo</translation>
    </message>
    <message>
        <source>%d plans were interrupted while they were being saved</source>
        <translation>Se interrumpieron %d planes mientras se guardaban</translation>
    </message>
    <message>
        <source>A plan was interrupted while it was being saved</source>
        <translation>Se interrumpió un plan mientras se guardaba</translation>
    </message>
    <message>
        <source>%zu remainder they had set aside is available again</source>
        <translation>%zu residuo que habían reservado vuelve a estar disponible</translation>
    </message>
    <message>
        <source>%zu remainders they had set aside are available again</source>
        <translation>%zu residuos que habían reservado vuelven a estar disponibles</translation>
    </message>
    <message>
        <source>%zu remainder it had set aside is available again</source>
        <translation>%zu residuo que había reservado vuelve a estar disponible</translation>
    </message>
    <message>
        <source>%zu remainders it had set aside are available again</source>
        <translation>%zu residuos que había reservado vuelven a estar disponibles</translation>
    </message>
    <message>
        <source>%zu remainder cut by their saved layouts stays used</source>
        <translation>%zu residuo cortado por sus distribuciones guardadas sigue usado</translation>
    </message>
    <message>
        <source>%zu remainders cut by their saved layouts stay used</source>
        <translation>%zu residuos cortados por sus distribuciones guardadas siguen usados</translation>
    </message>
    <message>
        <source>%zu remainder cut by its saved layouts stays used</source>
        <translation>%zu residuo cortado por sus distribuciones guardadas sigue usado</translation>
    </message>
    <message>
        <source>%zu remainders cut by its saved layouts stay used</source>
        <translation>%zu residuos cortados por sus distribuciones guardadas siguen usados</translation>
    </message>
    <message>
        <source>no remainder had to change</source>
        <translation>ningún residuo tuvo que cambiar</translation>
    </message>
    <message>
        <source>The record of an interrupted save could not be read; it was removed and the remainder store left as it was.</source>
        <translation>No se pudo leer el registro de un guardado interrumpido; se eliminó y el archivo de residuos quedó como estaba.</translation>
    </message>
    <message>
        <source>The records of %d interrupted saves could not be read; they were removed and the remainder store left as it was.</source>
        <translation>No se pudieron leer los registros de %d guardados interrumpidos; se eliminaron y el archivo de residuos quedó como estaba.</translation>
    </message>
</context>
<context>
    <name>RunTexts</name>
    <message>
        <source>Optimization to %d%%</source>
        <translation>Optimización al %d%%</translation>
    </message>
    <message>
        <source>Sheets Used : %lld</source>
        <translation>Láminas usadas : %lld</translation>
    </message>
    <message>
        <source>Pieces Used : %lld de %lld</source>
        <translation>Piezas usadas : %lld de %lld</translation>
    </message>
    <message>
        <source>with the cut width of %d mm it does not fit the remainder %dx%d</source>
        <translation>con el ancho de corte de %d mm no cabe en el residuo %dx%d</translation>
    </message>
    <message>
        <source>with the cut width of %d mm it does not fit the sheet %dx%d</source>
        <translation>con el ancho de corte de %d mm no cabe en la lámina %dx%d</translation>
    </message>
    <message>
        <source>it fits the remainder %dx%d only turned, and it may not be turned</source>
        <translation>solo cabe girada en el residuo %dx%d, y no puede girar</translation>
    </message>
    <message>
        <source>it fits the sheet %dx%d only turned, and it may not be turned</source>
        <translation>solo cabe girada en la lámina %dx%d, y no puede girar</translation>
    </message>
    <message>
        <source>it is larger than the remainder %dx%d</source>
        <translation>es más grande que el residuo %dx%d</translation>
    </message>
    <message>
        <source>it is larger than the sheet %dx%d</source>
        <translation>es más grande que la lámina %dx%d</translation>
    </message>
    <message>
        <source>the optimization was stopped</source>
        <translation>se detuvo la optimización</translation>
    </message>
    <message>
        <source>no remainder of this material and type is left</source>
        <translation>no queda ningún residuo de este material y tipo</translation>
    </message>
    <message>
        <source>the layout file holds no more layouts</source>
        <translation>el archivo de distribuciones no admite más distribuciones</translation>
    </message>
    <message>
        <source>the search ended before it placed these pieces</source>
        <translation>la búsqueda terminó antes de colocar estas piezas</translation>
    </message>
    <message>
        <source>All pieces are placed.</source>
        <translation>Todas las piezas están colocadas.</translation>
    </message>
    <message>
        <source>The optimization was stopped; the sheet in work was not stored.</source>
        <translation>Se detuvo la optimización; la lámina en curso no se guardó.</translation>
    </message>
    <message>
        <source>No remainder of the job&apos;s material and type is left.</source>
        <translation>No queda ningún residuo del material y tipo de la cotización.</translation>
    </message>
    <message>
        <source>No remaining piece can be placed on the remainder %dx%d.</source>
        <translation>Ninguna pieza restante se puede colocar en el residuo %dx%d.</translation>
    </message>
    <message>
        <source>No remaining piece can be placed on the sheet %dx%d.</source>
        <translation>Ninguna pieza restante se puede colocar en la lámina %dx%d.</translation>
    </message>
    <message>
        <source>The search of the sheet %dx%d ended before it placed a piece.</source>
        <translation>La búsqueda de la lámina %dx%d terminó antes de colocar una pieza.</translation>
    </message>
    <message>
        <source>The layout file holds no more layouts.</source>
        <translation>El archivo de distribuciones no admite más distribuciones.</translation>
    </message>
</context>
<context>
    <name>SheetDrawing</name>
    <message>
        <source>Row %d: %d x %d mm</source>
        <translation>Fila %d: %d x %d mm</translation>
    </message>
    <message>
        <source> - may turn</source>
        <translation> - puede girar</translation>
    </message>
    <message>
        <source> (turned here)</source>
        <translation> (girada aquí)</translation>
    </message>
    <message>
        <source> - may not turn</source>
        <translation> - no puede girar</translation>
    </message>
    <message>
        <source>Layout: Sheet %s %s %dx%d mm</source>
        <translation>Distribución: lámina %s %s %dx%d mm</translation>
    </message>
    <message>
        <source>Distribuición de las piezas en la lámina</source>
        <translation>Distribución de las piezas en la lámina</translation>
    </message>
    <message>
        <source>made for an earlier version of the job</source>
        <translation>hecha para una versión anterior de la cotización</translation>
    </message>
    <message>
        <source>Repeat %d Sths.</source>
        <translation>Repite %d lám.</translation>
    </message>
    <message>
        <source>Sheet %d/%d</source>
        <translation>Lámina %d/%d</translation>
    </message>
    <message>
        <source>Pieces %d c.</source>
        <translation>Piezas %d u.</translation>
    </message>
    <message>
        <source>Surf. Sheet %sm2</source>
        <translation>Sup. lámina %sm2</translation>
    </message>
    <message>
        <source>Surf. Used  %sm2</source>
        <translation>Sup. usada  %sm2</translation>
    </message>
    <message>
        <source>Yield %s%%</source>
        <translation>Aprov. %s%%</translation>
    </message>
    <message>
        <source>Waste %s%%</source>
        <translation>Desp. %s%%</translation>
    </message>
</context>
<context>
    <name>SheetFile</name>
    <message>
        <source>the file has no record %zu</source>
        <translation>el archivo no tiene el registro %zu</translation>
    </message>
</context>
<context>
    <name>StandardSheets</name>
    <message>
        <source>the file holds %zu of the %zu standard sheet records</source>
        <translation>el archivo tiene %zu de los %zu registros de láminas estándar</translation>
    </message>
    <message>
        <source>there is no standard sheet %d</source>
        <translation>no existe la lámina estándar %d</translation>
    </message>
    <message>
        <source>there is no full standard sheet %d</source>
        <translation>no existe la lámina estándar entera %d</translation>
    </message>
</context>
<context>
    <name>SvgExport</name>
    <message>
        <source>the drawing could not be started</source>
        <translation>no se pudo iniciar el dibujo</translation>
    </message>
</context>
<context>
    <name>UiDialogs</name>
    <message>
        <source>File error: %1<byte value="xd"/>
%2</source>
        <translation>Error de archivo: %1<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>ViewerCommands</name>
    <message>
        <source>The layouts were made for an earlier version of the job.</source>
        <translation>Las distribuciones se hicieron para una versión anterior de la cotización.</translation>
    </message>
    <message>
        <source>Print them anyway?</source>
        <translation>¿Desea imprimirlas de todos modos?</translation>
    </message>
    <message>
        <source>Erase this layout anyway? The others stay as they are.</source>
        <translation>¿Desea borrar esta distribución de todos modos? Las demás quedan como están.</translation>
    </message>
    <message>
        <source>The pieces they leave over cannot be told for the job as it is now, so no sheets are added. Optimize the job again in the main window to lay out every piece.</source>
        <translation>Las piezas que sobran no se pueden saber para la cotización tal como está ahora, así que no se añaden láminas. Optimice de nuevo la cotización en la ventana principal para distribuir todas las piezas.</translation>
    </message>
</context>
<context>
    <name>qv::gui::AboutBox</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Cutting plans for rectangular pieces</source>
        <translation>Planes de corte para piezas rectangulares</translation>
    </message>
</context>
<context>
    <name>qv::gui::AddRemainderDialog</name>
    <message>
        <source>Add Remainders</source>
        <translation>Añadir residuos</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Largo</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Change Sheet...</source>
        <translation>Cambiar lámina...</translation>
    </message>
    <message>
        <source>&amp;Grabar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>qv::gui::CatalogDialog</name>
    <message>
        <source>Change Sheet</source>
        <translation>Cambiar lámina</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source> Material</source>
        <translation> Material</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Largo</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>&amp;Seleccionar</translation>
    </message>
    <message>
        <source>Add &amp;Material</source>
        <translation>Añadir &amp;material</translation>
    </message>
    <message>
        <source>Add &amp;Type</source>
        <translation>Añadir &amp;tipo</translation>
    </message>
    <message>
        <source>&amp;Erase Material</source>
        <translation>&amp;Borrar material</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Here a sheet is only picked: the catalogue is changed with Change Sheet... in the main window</source>
        <translation>Aquí solo se elige una lámina: el catálogo se cambia con Cambiar lámina... en la ventana principal</translation>
    </message>
    <message>
        <source>A sheet must be picked here: choose one and Select it</source>
        <translation>Aquí hay que elegir una lámina: elija una y pulse Seleccionar</translation>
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
        <translation>Etiquetas</translation>
    </message>
    <message>
        <source>Largo</source>
        <translation>Largo</translation>
    </message>
    <message>
        <source>Ancho</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Espacio entre columnas</source>
        <translation>Espacio entre columnas</translation>
    </message>
    <message>
        <source>Espacio entre filas</source>
        <translation>Espacio entre filas</translation>
    </message>
    <message>
        <source>Mostrar Borde de la etiqueta</source>
        <translation>Mostrar borde de la etiqueta</translation>
    </message>
    <message>
        <source>Repetir piezas según cantidad</source>
        <translation>Repetir piezas según cantidad</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Añadir trabajo, material y distribución</source>
        <translation>Añadir cotización, material y distribución</translation>
    </message>
    <message>
        <source>Imprimir etiquetas en un archivo PDF</source>
        <translation>Imprimir etiquetas en un archivo PDF</translation>
    </message>
    <message>
        <source>No se pudo iniciar la impresora.</source>
        <translation>No se pudo iniciar la impresora.</translation>
    </message>
</context>
<context>
    <name>qv::gui::LanguageMenu</name>
    <message>
        <source>The language changes the next time Quorvane starts.</source>
        <translation>El idioma cambia la próxima vez que se inicie Quorvane.</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>&amp;System language</source>
        <translation>Idioma del &amp;sistema</translation>
    </message>
</context>
<context>
    <name>qv::gui::LayoutViewer</name>
    <message>
        <source>Distribuición de las piezas en la lámina</source>
        <translation>Distribución de las piezas en la lámina</translation>
    </message>
    <message>
        <source>First Sheet</source>
        <translation>Primera lámina</translation>
    </message>
    <message>
        <source>Previous Sheet</source>
        <translation>Lámina anterior</translation>
    </message>
    <message>
        <source>Next Sheet</source>
        <translation>Lámina siguiente</translation>
    </message>
    <message>
        <source>Last Sheet</source>
        <translation>Última lámina</translation>
    </message>
    <message>
        <source>This is the first layout</source>
        <translation>Esta es la primera distribución</translation>
    </message>
    <message>
        <source>This is the last layout</source>
        <translation>Esta es la última distribución</translation>
    </message>
    <message>
        <source>Every piece is placed: there are no pieces left over</source>
        <translation>Todas las piezas están colocadas: no sobra ninguna pieza</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>&amp;Erase</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>&amp;Optimize</source>
        <translation>&amp;Optimizar</translation>
    </message>
    <message>
        <source>To &amp;Scale</source>
        <translation>A &amp;escala</translation>
    </message>
    <message>
        <source>Draw the sheet with its own proportions</source>
        <translation>Dibujar la lámina con sus propias proporciones</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Utilidades</translation>
    </message>
    <message>
        <source>Cut lists, offcuts and drawings</source>
        <translation>Listas de cortes, residuos y dibujos</translation>
    </message>
    <message>
        <source>Print &amp;Cut Lists</source>
        <translation>Imprimir listas de &amp;cortes</translation>
    </message>
    <message>
        <source>Print each layout&apos;s cut list after its page</source>
        <translation>Imprimir la lista de cortes de cada distribución tras su página</translation>
    </message>
    <message>
        <source>&amp;Store Offcuts...</source>
        <translation>&amp;Guardar residuos...</translation>
    </message>
    <message>
        <source>Save Cut Lists as CS&amp;V...</source>
        <translation>Guardar listas de cortes como CS&amp;V...</translation>
    </message>
    <message>
        <source>&amp;Export SVG...</source>
        <translation>&amp;Exportar SVG...</translation>
    </message>
    <message>
        <source>Cut Lists</source>
        <translation>Listas de cortes</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>This job has no layouts to export: optimize it first.</source>
        <translation>Esta cotización no tiene distribuciones que exportar: optimícela primero.</translation>
    </message>
    <message>
        <source>Export SVG</source>
        <translation>Exportar SVG</translation>
    </message>
    <message>
        <source>The layout file holds no layouts: nothing was written.</source>
        <translation>El archivo de distribuciones no tiene ninguna distribución: no se escribió nada.</translation>
    </message>
    <message>
        <source>%1 SVG files written to %2.</source>
        <translation>%1 archivos SVG escritos en %2.</translation>
    </message>
    <message>
        <source>¿Borrar esta Lámina?<byte value="xd"/><byte value="xd"/>!Todos los cortes serán marcados como &quot;No Utilizados&quot; !</source>
        <translation>¿Borrar esta lámina?<byte value="xd"/><byte value="xd"/>¡Todos los cortes se marcarán como &quot;No utilizados&quot;!</translation>
    </message>
    <message>
        <source>Adding sheets for the pieces left over is not available in this version.</source>
        <translation>Añadir láminas para las piezas sobrantes no está disponible en esta versión.</translation>
    </message>
    <message>
        <source>Add sheets with these changes? Cancel changes nothing.</source>
        <translation>¿Desea añadir láminas con estos cambios? Cancelar no cambia nada.</translation>
    </message>
    <message>
        <source>Print to PDF file</source>
        <translation>Imprimir en un archivo PDF</translation>
    </message>
    <message>
        <source>The printer could not be started: %1</source>
        <translation>No se pudo iniciar la impresora: %1</translation>
    </message>
    <message>
        <source>This job has no layouts to print: optimize it first.</source>
        <translation>Esta cotización no tiene distribuciones que imprimir: optimícela primero.</translation>
    </message>
</context>
<context>
    <name>qv::gui::MainWindow</name>
    <message>
        <source>Precaución</source>
        <translation>Precaución</translation>
    </message>
    <message>
        <source>Archivos de Cotización (*.kpz)</source>
        <translation>Archivos de cotización (*.kpz)</translation>
    </message>
    <message>
        <source>Optimize without it?<byte value="xd"/>Cancel keeps the list as typed; after the optimization, Undo brings it back.</source>
        <translation>¿Desea optimizar sin ella?<byte value="xd"/>Cancelar deja la lista como está escrita; después de la optimización, Deshacer la trae de vuelta.</translation>
    </message>
    <message>
        <source>Optimize without them?<byte value="xd"/>Cancel keeps the list as typed; after the optimization, Undo brings it back.</source>
        <translation>¿Desea optimizar sin ellas?<byte value="xd"/>Cancelar deja la lista como está escrita; después de la optimización, Deshacer la trae de vuelta.</translation>
    </message>
    <message>
        <source>Optimize with these changes?<byte value="xd"/>Cancel keeps the list as typed; after the optimization, Undo brings it back.</source>
        <translation>¿Desea optimizar con estos cambios?<byte value="xd"/>Cancelar deja la lista como está escrita; después de la optimización, Deshacer la trae de vuelta.</translation>
    </message>
    <message>
        <source>Open the layouts without it? Cancel opens the job without its layouts, so that the row can be completed.</source>
        <translation>¿Desea abrir las distribuciones sin ella? Cancelar abre la cotización sin sus distribuciones, para que pueda completar la fila.</translation>
    </message>
    <message>
        <source>Open the layouts without them? Cancel opens the job without its layouts, so that the rows can be completed.</source>
        <translation>¿Desea abrir las distribuciones sin ellas? Cancelar abre la cotización sin sus distribuciones, para que pueda completar las filas.</translation>
    </message>
    <message>
        <source>Open the layouts with these changes? Cancel opens the job as saved, without its layouts.</source>
        <translation>¿Desea abrir las distribuciones con estos cambios? Cancelar abre la cotización tal como se guardó, sin sus distribuciones.</translation>
    </message>
    <message>
        <source>Totals of an earlier piece list</source>
        <translation>Totales de una lista anterior</translation>
    </message>
    <message>
        <source>These totals belong to layouts made for an earlier version of the job: optimize again to bring them up to date.</source>
        <translation>Estos totales son de distribuciones hechas para una versión anterior de la cotización: optimice de nuevo para ponerlos al día.</translation>
    </message>
    <message>
        <source>CSV files (*.csv *.txt);;All files (*)</source>
        <translation>Archivos CSV (*.csv *.txt);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Largo</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Girar</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Insert Row %1</source>
        <translation>Insertar fila %1</translation>
    </message>
    <message>
        <source>Insert Rows %1-%2</source>
        <translation>Insertar filas %1-%2</translation>
    </message>
    <message>
        <source>Delete Row %1</source>
        <translation>Borrar fila %1</translation>
    </message>
    <message>
        <source>Delete Rows %1-%2</source>
        <translation>Borrar filas %1-%2</translation>
    </message>
    <message>
        <source>Move Up Row %1</source>
        <translation>Subir fila %1</translation>
    </message>
    <message>
        <source>Move Up Rows %1-%2</source>
        <translation>Subir filas %1-%2</translation>
    </message>
    <message>
        <source>Move Down Row %1</source>
        <translation>Bajar fila %1</translation>
    </message>
    <message>
        <source>Move Down Rows %1-%2</source>
        <translation>Bajar filas %1-%2</translation>
    </message>
    <message>
        <source>Duplicate Row %1</source>
        <translation>Duplicar fila %1</translation>
    </message>
    <message>
        <source>Duplicate Rows %1-%2</source>
        <translation>Duplicar filas %1-%2</translation>
    </message>
    <message>
        <source>Choose the job&apos;s sheet first (Change Sheet...)</source>
        <translation>Elija primero la lámina de la cotización (Cambiar lámina...)</translation>
    </message>
    <message>
        <source>The job has no layouts yet: optimize it first</source>
        <translation>La cotización aún no tiene distribuciones: optimícela primero</translation>
    </message>
    <message>
        <source>&amp;File </source>
        <translation>&amp;Archivo </translation>
    </message>
    <message>
        <source>&amp;New Optimization</source>
        <translation>&amp;Nueva optimización</translation>
    </message>
    <message>
        <source>&amp;Open Optimization</source>
        <translation>&amp;Abrir optimización</translation>
    </message>
    <message>
        <source>&amp;Save Optimization</source>
        <translation>&amp;Guardar optimización</translation>
    </message>
    <message>
        <source>S&amp;ave as..</source>
        <translation>Guardar &amp;como...</translation>
    </message>
    <message>
        <source>&amp;Import Pieces (CSV)...</source>
        <translation>&amp;Importar piezas (CSV)...</translation>
    </message>
    <message>
        <source>Expor&amp;t Pieces (CSV)...</source>
        <translation>&amp;Exportar piezas (CSV)...</translation>
    </message>
    <message>
        <source>&amp;Print Optimization</source>
        <translation>Im&amp;primir optimización</translation>
    </message>
    <message>
        <source>Print &amp;List of pieces</source>
        <translation>Imprimir &amp;lista de piezas</translation>
    </message>
    <message>
        <source>Print L&amp;abels</source>
        <translation>Imprimir e&amp;tiquetas</translation>
    </message>
    <message>
        <source>&amp;Setup Printer...</source>
        <translation>Configurar i&amp;mpresora...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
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
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <source>&amp;Insert Row</source>
        <translation>&amp;Insertar fila</translation>
    </message>
    <message>
        <source>&amp;Delete Row</source>
        <translation>&amp;Borrar fila</translation>
    </message>
    <message>
        <source>Move Row &amp;Up</source>
        <translation>&amp;Subir fila</translation>
    </message>
    <message>
        <source>Move Row Do&amp;wn</source>
        <translation>Ba&amp;jar fila</translation>
    </message>
    <message>
        <source>Dup&amp;licate Row</source>
        <translation>D&amp;uplicar fila</translation>
    </message>
    <message>
        <source>&amp;Optimization</source>
        <translation>&amp;Optimización</translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>Optimize for &amp;Fewest Sheets</source>
        <translation>Optimizar para menos &amp;láminas</translation>
    </message>
    <message>
        <source>Use Stored &amp;Remainders</source>
        <translation>Usar &amp;residuos guardados</translation>
    </message>
    <message>
        <source>Optimize for Fewest Sheets also cuts the stored remainders of the job&apos;s material and type,
each at most once, and marks those it cuts as used</source>
        <translation>Optimizar para menos láminas también corta los residuos guardados del material y el tipo de la cotización,
cada uno como máximo una vez, y marca como usados los que corta</translation>
    </message>
    <message>
        <source>Also Half and &amp;Standard Sheets</source>
        <translation>También media lámina y lámina &amp;estándar</translation>
    </message>
    <message>
        <source>Optimize for Fewest Sheets may also use the standard sheets of the job&apos;s material and
type and their halves, as well as the job&apos;s own sheet</source>
        <translation>Optimizar para menos láminas también puede usar las láminas estándar del material y el
tipo de la cotización y sus mitades, además de la lámina propia de la cotización</translation>
    </message>
    <message>
        <source>Fewest Sheets &amp;Time Limit...</source>
        <translation>Límite de &amp;tiempo de menos láminas...</translation>
    </message>
    <message>
        <source>Show Nro. of &amp;Piece</source>
        <translation>Mostrar nº de &amp;pieza</translation>
    </message>
    <message>
        <source>Search T&amp;hreads...</source>
        <translation>Hilos de &amp;búsqueda...</translation>
    </message>
    <message>
        <source>&amp;List of Remainders</source>
        <translation>&amp;Lista de residuos</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Acerca &amp;de</translation>
    </message>
    <message>
        <source>New Optimization</source>
        <translation>Nueva optimización</translation>
    </message>
    <message>
        <source>Open Optimization</source>
        <translation>Abrir optimización</translation>
    </message>
    <message>
        <source>Save Optimization</source>
        <translation>Guardar optimización</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Print Optimization</source>
        <translation>Imprimir optimización</translation>
    </message>
    <message>
        <source>Setup Printer</source>
        <translation>Configurar impresora</translation>
    </message>
    <message>
        <source>Modify Optimization</source>
        <translation>Modificar optimización</translation>
    </message>
    <message>
        <source>Cutting Optimization</source>
        <translation>Optimización de cortes</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Cotización</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Lámina</translation>
    </message>
    <message>
        <source>Change Sheet...</source>
        <translation>Cambiar lámina...</translation>
    </message>
    <message>
        <source>List of Pieces</source>
        <translation>Lista de piezas</translation>
    </message>
    <message>
        <source>Edit Row %1 %2</source>
        <translation>Editar fila %1 %2</translation>
    </message>
    <message>
        <source>Total Sheets</source>
        <translation>Total láminas</translation>
    </message>
    <message>
        <source>Total Pieces</source>
        <translation>Total piezas</translation>
    </message>
    <message>
        <source>Pieces used</source>
        <translation>Piezas usadas</translation>
    </message>
    <message>
        <source>Total Yield</source>
        <translation>Aprovechamiento</translation>
    </message>
    <message>
        <source>Total Waste</source>
        <translation>Desperdicio</translation>
    </message>
    <message>
        <source>Total surface</source>
        <translation>Superficie total</translation>
    </message>
    <message>
        <source>Surface used</source>
        <translation>Superficie usada</translation>
    </message>
    <message>
        <source>Porcentage</source>
        <translation>Aprovechamiento</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>objetivo</translation>
    </message>
    <message>
        <source>Width of</source>
        <translation>Ancho de</translation>
    </message>
    <message>
        <source>Cutting</source>
        <translation>corte</translation>
    </message>
    <message>
        <source>Change Cut Width</source>
        <translation>Cambiar ancho de corte</translation>
    </message>
    <message>
        <source>Edit Job Description</source>
        <translation>Editar descripción de la cotización</translation>
    </message>
    <message>
        <source>Edit Date</source>
        <translation>Editar fecha</translation>
    </message>
    <message>
        <source>%1 is not available in this version yet.</source>
        <translation>%1 aún no está disponible en esta versión.</translation>
    </message>
    <message>
        <source>Threads for the search of each sheet
(0 = one per processor core: %1 here):</source>
        <translation>Hilos para la búsqueda de cada lámina
(0 = uno por núcleo del procesador: %1 aquí):</translation>
    </message>
    <message>
        <source>Search Threads</source>
        <translation>Hilos de búsqueda</translation>
    </message>
    <message>
        <source>Grabar archivo de Cotización</source>
        <translation>Guardar archivo de cotización</translation>
    </message>
    <message>
        <source>La Cotización ha sido cambiada<byte value="xd"/>¿Grabar esta Cotización?</source>
        <translation>La cotización ha cambiado<byte value="xd"/>¿Desea guardar esta cotización?</translation>
    </message>
    <message>
        <source>Abir archivo de Cotización</source>
        <translation>Abrir archivo de cotización</translation>
    </message>
    <message>
        <source>Los datos de la Cotización han cambiado<byte value="xd"/>¿Grabar esta Cotización antes de Salir?</source>
        <translation>Los datos de la cotización han cambiado<byte value="xd"/>¿Desea guardar esta cotización antes de salir?</translation>
    </message>
    <message>
        <source>The material catalogue</source>
        <translation>El catálogo de materiales</translation>
    </message>
    <message>
        <source>Change Sheet</source>
        <translation>Cambiar lámina</translation>
    </message>
    <message>
        <source>Optimizing</source>
        <translation>La optimización</translation>
    </message>
    <message>
        <source>Optimizing for fewest sheets</source>
        <translation>La optimización para menos láminas</translation>
    </message>
    <message>
        <source>Los datos de la Cotización han cambiado<byte value="xd"/>¿Grabar esta Cotización con otro nombre?</source>
        <translation>Los datos de la cotización han cambiado<byte value="xd"/>¿Desea guardar esta cotización con otro nombre?</translation>
    </message>
    <message>
        <source>Optimize (rows removed or merged)</source>
        <translation>Optimizar (filas quitadas o unidas)</translation>
    </message>
    <message>
        <source>Fewest Sheets Time Limit</source>
        <translation>Límite de tiempo de menos láminas</translation>
    </message>
    <message>
        <source>Seconds the search for the fewest sheets may take (1 to %1):</source>
        <translation>Segundos que puede tardar la búsqueda de menos láminas (de 1 a %1):</translation>
    </message>
    <message>
        <source>The layout viewer</source>
        <translation>El visor de distribuciones</translation>
    </message>
    <message>
        <source>Printing the layouts</source>
        <translation>La impresión de las distribuciones</translation>
    </message>
    <message>
        <source>Printing the list of pieces</source>
        <translation>La impresión de la lista de piezas</translation>
    </message>
    <message>
        <source>Printing labels</source>
        <translation>La impresión de etiquetas</translation>
    </message>
    <message>
        <source>The printer setup</source>
        <translation>La configuración de la impresora</translation>
    </message>
    <message>
        <source>The layouts were made for an earlier version of the job.</source>
        <translation>Las distribuciones se hicieron para una versión anterior de la cotización.</translation>
    </message>
    <message>
        <source>Optimize again?</source>
        <translation>¿Desea optimizar de nuevo?</translation>
    </message>
    <message>
        <source>The list of remainders</source>
        <translation>La lista de residuos</translation>
    </message>
    <message>
        <source>The about box</source>
        <translation>La ventana Acerca de</translation>
    </message>
    <message>
        <source>El formato de fecha está incorrecto</source>
        <translation>El formato de la fecha es incorrecto</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Import Pieces (CSV)</source>
        <translation>Importar piezas (CSV)</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>No se importó nada.</translation>
    </message>
    <message>
        <source>Import Pieces</source>
        <translation>Importar piezas</translation>
    </message>
    <message>
        <source>Export Pieces (CSV)</source>
        <translation>Exportar piezas (CSV)</translation>
    </message>
</context>
<context>
    <name>qv::gui::NewMaterialDialog</name>
    <message>
        <source>New Material</source>
        <translation>Nuevo material</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Largo</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>A type is added to this material: its name and size stay</source>
        <translation>Se añade un tipo a este material: su nombre y su tamaño no cambian</translation>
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
        <translation>Guardar residuos</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Smallest offcut:</source>
        <translation>Residuo mínimo:</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Distribución</translation>
    </message>
    <message>
        <source>Size (mm)</source>
        <translation>Tamaño (mm)</translation>
    </message>
    <message>
        <source>Sheets</source>
        <translation>Láminas</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>&amp;Store</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>No layout leaves an offcut of at least %1 x %2 mm</source>
        <translation>Ninguna distribución deja un residuo de al menos %1 x %2 mm</translation>
    </message>
    <message>
        <source>The offcuts could not be found: the message shown says why</source>
        <translation>No se pudieron buscar los residuos: el mensaje mostrado dice por qué</translation>
    </message>
    <message>
        <source>stored before</source>
        <translation>guardado antes</translation>
    </message>
    <message>
        <source>new</source>
        <translation>nuevo</translation>
    </message>
    <message>
        <source>No layout leaves an offcut of at least %1 x %2 mm.</source>
        <translation>Ninguna distribución deja un residuo de al menos %1 x %2 mm.</translation>
    </message>
    <message>
        <source>%1 layout(s) leave an offcut of at least %2 x %3 mm; %4 stored before.</source>
        <translation>%1 distribución(es) dejan un residuo de al menos %2 x %3 mm; %4 guardado(s) antes.</translation>
    </message>
    <message>
        <source>Every offcut found was stored before</source>
        <translation>Todos los residuos encontrados se guardaron antes</translation>
    </message>
    <message>
        <source>%1 offcut(s) stored in the remainder store.</source>
        <translation>%1 residuo(s) guardado(s) en el archivo de residuos.</translation>
    </message>
</context>
<context>
    <name>qv::gui::PieceGrid</name>
    <message>
        <source>Length</source>
        <translation>Largo</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Girar</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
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
        <translation>Seleccionar piezas</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>No row is chosen: click a row&apos;s &quot;Usar&quot; cell to make it SI</source>
        <translation>No hay ninguna fila elegida: haga clic en la celda &quot;Usar&quot; de una fila para ponerla en SÍ</translation>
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
        <translation>Imprimiendo</translation>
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
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>S&amp;kip Sheet</source>
        <translation>&amp;Saltar lámina</translation>
    </message>
    <message>
        <source>Stop is under way: the plan is being completed from the layouts found</source>
        <translation>Deteniendo: el plan se completa con las distribuciones encontradas</translation>
    </message>
    <message>
        <source>Stop the search and keep the best plan found so far</source>
        <translation>Detener la búsqueda y conservar el mejor plan encontrado hasta ahora</translation>
    </message>
</context>
<context>
    <name>qv::gui::RemainderListDialog</name>
    <message>
        <source>&amp;List of Remainders</source>
        <translation>&amp;Lista de residuos</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Largo</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>&amp;Add Remainder</source>
        <translation>&amp;Añadir residuo</translation>
    </message>
    <message>
        <source>&amp;Erase Remainder</source>
        <translation>&amp;Borrar residuo</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>qv::gui::SheetSourceDialog</name>
    <message>
        <source>Seleccionar Residuo</source>
        <translation>Seleccionar residuo</translation>
    </message>
    <message>
        <source>Material y Tamaño</source>
        <translation>Material y tamaño</translation>
    </message>
    <message>
        <source>Utilizar Residuos</source>
        <translation>Utilizar residuos</translation>
    </message>
    <message>
        <source>Cambiar Material </source>
        <translation>Cambiar material </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>There are no standard sheets: the material catalogue holds none (Change Sheet... in the main window adds one)</source>
        <translation>No hay láminas estándar: el catálogo de materiales no tiene ninguna (Cambiar lámina... en la ventana principal añade una)</translation>
    </message>
    <message>
        <source>The standard sheets (MoreUsed.db) could not be read: the message on opening says why</source>
        <translation>No se pudieron leer las láminas estándar (MoreUsed.db): el mensaje al abrir dice por qué</translation>
    </message>
    <message>
        <source>There are no standard sheets yet.<byte value="xd"/>They are taken from the first four records of the material catalogue (material.db), which holds none.<byte value="xd"/>Add a material with &quot;Change Sheet...&quot; in the main window first.</source>
        <translation>Todavía no hay láminas estándar.<byte value="xd"/>Se toman de los cuatro primeros registros del catálogo de materiales (material.db), que no tiene ninguno.<byte value="xd"/>Añada primero un material con &quot;Cambiar lámina...&quot; en la ventana principal.</translation>
    </message>
</context>
</TS>
