// SPDX-License-Identifier: GPL-3.0-or-later
// The table of messages: id, the key the page looks it up by, Russian, English. {1}, {2}, ... stand
// for the arguments; {r} for the reason inside (see Reason). Included by Messages.h and Messages.cpp
// only, each with its own VAREK_MESSAGE.
// clang-format off

// --- The window and the page.
VAREK_MESSAGE(ProgramName, "title", "Виртуальный прибор VAREK", "Virtual VAREK instrument")
VAREK_MESSAGE(HelpButton, "help", "Справка", "Help")
VAREK_MESSAGE(TracesButton, "traces", "Записи", "Traces")
VAREK_MESSAGE(StoredTraces, "tracesTitle", "Записанные рефлектограммы", "Stored traces")
VAREK_MESSAGE(LineLabel, "line", "Линия:", "Line:")
VAREK_MESSAGE(LineMenu, "lineMenu", "Линия", "Line")
VAREK_MESSAGE(OpenLineFile, "lineFile", "Открыть файл линии...", "Open line file...")
VAREK_MESSAGE(OpenLineFileTitle, "lineFileTitle", "Открыть файл линии", "Open line file")
VAREK_MESSAGE(LineRefused, "lineRefused", "Линия не принята: {1}", "The line is refused: {1}")
VAREK_MESSAGE(ImageRefused, "refused", "Образ не принят: {1}", "The image is refused: {1}")
VAREK_MESSAGE(DownloadImage, "download", "Скачать образ памяти", "Download image")
VAREK_MESSAGE(LoadImage, "load", "Загрузить образ...", "Load image...")
VAREK_MESSAGE(DownloadCsv, "csv", "Скачать CSV", "Download CSV")
VAREK_MESSAGE(NoRecords, "empty", "Записей нет.", "No records.")
VAREK_MESSAGE(Unreadable, "unreadable", "не читается", "unreadable")
VAREK_MESSAGE(Metres, "metres", " м", " m")
VAREK_MESSAGE(ErrorCaption, "error", "Ошибка!", "Error!")
VAREK_MESSAGE(MemoryInUse, "memoryInUse",
              "Память прибора (eeprom.bin) уже используется другим работающим прибором. Закройте его и запустите снова.",
              "The instrument's memory (eeprom.bin) is in use by another running instrument. Close it and start again.")
// The plot of a stored trace.
VAREK_MESSAGE(PlotSample, "plotSample", "отсчёт", "sample")
VAREK_MESSAGE(PlotDistance, "plotDistance", "расстояние, м", "distance, m")
VAREK_MESSAGE(PlotDifference, "plotDifference", "разность", "difference")
VAREK_MESSAGE(PlotCursorDistance, "plotL", "L = {1} м", "L = {1} m")
VAREK_MESSAGE(PlotTime, "plotTime", "время, нс", "time, ns")
VAREK_MESSAGE(PlotTimeMicroseconds, "plotTimeUs", "время, мкс", "time, µs")
VAREK_MESSAGE(PlotCursorReadout, "plotReadout", "L = {1} м   Δt = {2} нс", "L = {1} m   Δt = {2} ns")
VAREK_MESSAGE(ReadingWhat, "readingWhat", "Курсор", "Cursor")
VAREK_MESSAGE(ReadingDistance, "readingDistance", "Расстояние, м", "Distance, m")
VAREK_MESSAGE(ReadingTime, "readingTime", "Время, нс", "Time, ns")
VAREK_MESSAGE(ReadingElectrical, "readingElectrical", "Электр. длина, м", "Electrical length, m")
VAREK_MESSAGE(ReadingSample, "readingSample", "Отсчёт", "Sample")
VAREK_MESSAGE(ReadingShare, "readingShare", "% шкалы", "% of scale")
VAREK_MESSAGE(ReadingDeltaDistance, "readingDeltaDistance", "От измерит., м", "From measuring, m")
VAREK_MESSAGE(ReadingDeltaTime, "readingDeltaTime", "От измерит., нс", "From measuring, ns")
VAREK_MESSAGE(MeasuringCursorName, "measuringCursor", "Измерительный", "Measuring")
VAREK_MESSAGE(ZeroCursorName, "zeroCursor", "Нулевой", "Zero")
VAREK_MESSAGE(ReadoutLine, "readoutLine", "Измерительный курсор: {1} м    Нулевой курсор: {2} м    L = {3} м    Δt = {4} нс",
              "Measuring cursor: {1} m    Zero cursor: {2} m    L = {3} m    Δt = {4} ns")
VAREK_MESSAGE(OwnVop, "ownVop", "записи", "the record's")
// The cable test report.
VAREK_MESSAGE(ReportTitle, "reportTitle", "Протокол измерения кабеля", "Cable test report")
VAREK_MESSAGE(ReportRecord, "reportRecord", "Запись", "Record")
VAREK_MESSAGE(ReportDate, "reportDate", "Дата протокола", "Report date")
VAREK_MESSAGE(ReportSerial, "reportSerial", "Заводской номер прибора", "Instrument serial number")
VAREK_MESSAGE(ReportRange, "reportRange", "Диапазон", "Range")
VAREK_MESSAGE(ReportPulse, "reportPulse", "Импульс", "Pulse")
VAREK_MESSAGE(ReportGain, "reportGain", "Усиление", "Gain")
VAREK_MESSAGE(ReportAveraging, "reportAveraging", "Усреднение", "Averaging")
VAREK_MESSAGE(ReportVop, "reportVop", "VOP", "VOP")
VAREK_MESSAGE(ReportStoredVop, "reportStoredVop", "VOP при записи", "VOP when stored")
VAREK_MESSAGE(ReportL, "reportL", "Между курсорами", "Between the cursors")
VAREK_MESSAGE(ReportOverlaid, "reportOverlaid", "Наложена запись", "Overlaid record")
VAREK_MESSAGE(ReportNotes, "reportNotes", "Примечания", "Notes")
VAREK_MESSAGE(ReportNanoseconds, "reportNs", " нс", " ns")
VAREK_MESSAGE(ReportDecibels, "reportDb", " дБ", " dB")

// --- Why a file is refused.
VAREK_MESSAGE(NoSuchFile, "noSuchFile", "{1}: нет такого файла", "{1}: no such file")
VAREK_MESSAGE(CannotReadFile, "cannotRead", "{1}: не читается: {2}", "{1}: cannot be read: {2}")
VAREK_MESSAGE(AccessDenied, "accessDenied", "нет доступа", "permission denied")
VAREK_MESSAGE(NoSuchFileWord, "noSuchFileWord", "нет такого файла", "no such file")
VAREK_MESSAGE(IsFolderWord, "isFolderWord", "это папка", "is a directory")
VAREK_MESSAGE(IsFolder, "isFolder", "{1}: это папка, а не образ памяти", "{1}: is a directory, not a memory image")
VAREK_MESSAGE(IsFifo, "isFifo", "{1}: это именованный канал, а не образ памяти",
              "{1}: is a FIFO (named pipe), not a memory image")
VAREK_MESSAGE(IsSocket, "isSocket", "{1}: это сокет, а не образ памяти", "{1}: is a socket, not a memory image")
VAREK_MESSAGE(IsDevice, "isDevice", "{1}: это устройство, а не образ памяти", "{1}: is a device, not a memory image")
VAREK_MESSAGE(IsNoFile, "isNoFile", "{1}: это не обычный файл, а не образ памяти",
              "{1}: is no regular file, not a memory image")
VAREK_MESSAGE(ImageTooSmall, "imageTooSmall",
              "{1}: неверный размер: {2}; образ памяти содержит хотя бы свою 256-байтную страницу заголовка и диск",
              "{1}: wrong size: {2}; a memory image holds at least its 256-byte header page and its disk")
VAREK_MESSAGE(ImageShorterThanDisk, "imageShort", "{1}: неверный размер: {2}, диску из {3} страниц нужно не менее {4}",
              "{1}: wrong size: {2}, a disk of {3} pages needs at least {4}")
VAREK_MESSAGE(DoesNotMount, "doesNotMount", "{1}: не монтируется: {r}", "{1}: does not mount: {r}")
VAREK_MESSAGE(InFile, "inFile", "{1}: {r}", "{1}: {r}")

// --- Why a file is not written, or an image not changed.
VAREK_MESSAGE(OutputLinkNowhere, "outputLink", "{1}: символическая ссылка, по которой нельзя записать файл: {2}",
              "{1}: is a symbolic link to no file that can be written: {2}")
VAREK_MESSAGE(CannotWriteFile, "cannotWrite", "{1}: не записывается: {2}", "{1}: cannot be written: {2}")
VAREK_MESSAGE(CannotWriteInFolder, "cannotWriteIn", "{1}: не записывается: {2} (в папке {3})",
              "{1}: cannot be written: {2} (in {3})")
VAREK_MESSAGE(CannotKeepOwner, "cannotKeepOwner", "{1}: не записывается: нельзя сохранить владельца и группу: {2}",
              "{1}: cannot be written: its owner and group cannot be kept: {2}")
VAREK_MESSAGE(CannotKeepMode, "cannotKeepMode", "{1}: не записывается: нельзя сохранить права доступа: {2}",
              "{1}: cannot be written: its mode cannot be kept: {2}")
VAREK_MESSAGE(OutputNotRegular, "outputKind", "{1}: это {r}; записывается только обычный файл или новое имя",
              "{1}: is {r}; only a regular file or a new name is written")
VAREK_MESSAGE(KindFolder, "kindFolder", "папка", "a directory")
VAREK_MESSAGE(KindFifo, "kindFifo", "именованный канал", "a FIFO (named pipe)")
VAREK_MESSAGE(KindSocket, "kindSocket", "сокет", "a socket")
VAREK_MESSAGE(KindDevice, "kindDevice", "устройство", "a device")
VAREK_MESSAGE(KindNoFile, "kindNoFile", "не обычный файл", "no regular file")
VAREK_MESSAGE(OutputHardLinked, "hardLinked",
              "{1}: у файла {2} (жёсткие ссылки); замена под одним из них разделила бы их, поэтому файл не тронут",
              "{1}: the file has {2} (hard links); replacing it under one would part them, so it is left alone")
VAREK_MESSAGE(OutputIsInput, "outputIsInput", "{1}: это сам образ {2}; запишите результат в другое место",
              "{1}: is the image {2} itself; write the output elsewhere")
VAREK_MESSAGE(ChangeNotSound, "changeNotSound",
              "{1}: изменение не получается внести так, чтобы образ остался исправным; ничего не записано "
              "(varek-disk check назовёт неполадки)",
              "{1}: the change could not be made in a sound image; nothing written (varek-disk check names "
              "the problems)")
VAREK_MESSAGE(NoRoomForCable, "noRoomForCable", "нет места для новой записи в таблице кабелей",
              "no room for a new entry in the cable table")
VAREK_MESSAGE(NoSuchCable, "noSuchCable", "нет кабеля {1}: в образе {2}", "there is no cable entry {1}: the image holds {2}")
VAREK_MESSAGE(NameNotUtf8, "nameNotUtf8", "имя не является текстом UTF-8", "the name is not UTF-8 text")
VAREK_MESSAGE(NameBadCharacter, "nameCharacter",
              "«{1}» не может быть в имени: редактор имён предлагает заглавные кириллические и латинские буквы, "
              "цифры, пробел и - + . , x ( )",
              "'{1}' cannot be in a name: the name editor offers Cyrillic and Latin capitals, digits, blank and "
              "- + . , x ( )")
VAREK_MESSAGE(NameTooLong, "nameTooLong", "в имени не больше 14 знаков", "a name has at most 14 characters")

// --- Why a memory image does not mount.
VAREK_MESSAGE(MountHeaderUnreadable, "mountHeader", "страница заголовка не читается", "the header page cannot be read")
VAREK_MESSAGE(MountBadSignature, "mountSignature", "неверная сигнатура: это не образ памяти",
              "the signature is wrong: this is not a memory image")
VAREK_MESSAGE(MountTooFewPages, "mountTooFewPages", "заголовок указывает {1} страниц диска; диску нужно не менее 5",
              "the header gives {1} disk pages; a disk needs at least 5")
VAREK_MESSAGE(MountPageUnreadable, "mountPage", "страница диска не читается: файл слишком короткий",
              "a disk page cannot be read: the file is too short")
VAREK_MESSAGE(MountNoRootPage, "mountNoRoot", "нет корневой страницы (сигнатура и ненулевой счётчик поколений)",
              "there is no root page (signature and a nonzero generation counter)")
VAREK_MESSAGE(MountRootUnreadable, "mountRoot", "корневая страница не читается", "the root page cannot be read")
VAREK_MESSAGE(MountBadChainHead, "mountChainHead",
              "корневая страница указывает за пределы диска таблицу размещения, каталог или таблицу кабелей",
              "the root page names a page outside the disk for the allocation table, directory or cable table")
VAREK_MESSAGE(MountCountTooLarge, "mountCount", "корневая страница насчитывает больше 240 записей или 64 кабелей",
              "the root page counts more than 240 trace records or 64 cable entries")
VAREK_MESSAGE(MountAllocationUnreadable, "mountAllocation",
              "таблица размещения не читается (корневая страница, страница {1}, указывает страницу {2})",
              "the allocation table cannot be read (the root page, page {1}, names page {2})")
VAREK_MESSAGE(MountDirectoryUnreadable, "mountDirectory",
              "цепочка каталога записей разорвана: корневая страница (страница {1}) указывает на страницу {2}",
              "the trace directory chain is broken: the root page (page {1}) points it at page {2}")
VAREK_MESSAGE(MountCableTableUnreadable, "mountCables",
              "цепочка таблицы кабелей разорвана: корневая страница (страница {1}) указывает на страницу {2}",
              "the cable table chain is broken: the root page (page {1}) points it at page {2}")
VAREK_MESSAGE(MountFileTooShort, "mountShort", "файл короче {1}, нужных диску его заголовка",
              "the file is shorter than the {1} its header's disk needs")

// --- A change of the running instrument's records from the stored-traces window.
VAREK_MESSAGE(OutsideChangeWaits, "outsideWaits", "Прибор внесёт изменение, когда вернётся в меню или к измерению.",
              "The instrument makes the change once it is back at a menu or measuring.")
VAREK_MESSAGE(OutsideNoMemory, "outsideNoMemory", "у прибора нет памяти: записи не изменить",
              "the instrument has no memory mounted: its records cannot be changed")
VAREK_MESSAGE(OutsideRecordGone, "outsideGone", "записи {1} в памяти прибора больше нет (она изменилась)",
              "record {1} is no longer in the instrument's memory as shown (it changed)")
VAREK_MESSAGE(OutsideNoRoom, "outsideNoRoom", "в памяти прибора нет места, чтобы записать изменение",
              "the instrument's memory has no room to write the change")
VAREK_MESSAGE(OutsideWriteFailed, "outsideWrite", "прибор не смог записать изменение в память",
              "the instrument could not write the change into its memory")

// --- Why a stored record cannot be read.
VAREK_MESSAGE(NoSuchRecord, "noSuchRecord", "нет записи {1}: в образе {2}", "there is no record {1}: the image holds {2}")
VAREK_MESSAGE(RecordPageCount, "recordPages",
              "запись рефлектограммы {1} не читается: каталог указывает {2} (от 1 до {3})",
              "trace record {1} cannot be read: the directory gives {2} (1 to {3})")
VAREK_MESSAGE(RecordChainBroken, "recordChain", "запись рефлектограммы {1}: её цепочка от страницы {2} разорвана",
              "trace record {1}: its chain from page {2} is broken")
VAREK_MESSAGE(RecordChainLength, "recordChainLength",
              "запись рефлектограммы {1} не читается: каталог указывает {2}, её цепочка от страницы {3} содержит {4}",
              "trace record {1} cannot be read: the directory gives {2}, its chain from page {3} holds {4}")
VAREK_MESSAGE(RecordSharedPage, "recordSharedPage",
              "запись рефлектограммы {1} не читается: страница {2} её цепочки входит и в другую цепочку",
              "trace record {1} cannot be read: page {2} of its chain belongs to another chain as well")
VAREK_MESSAGE(RecordZoomNeedsPages, "recordZoomPages",
              "запись рефлектограммы {1} не читается: её растяжке {2} нужно {3}, каталог указывает {4}",
              "trace record {1} cannot be read: its zoom step {2} needs {3}, the directory gives {4}")
VAREK_MESSAGE(RecordZoomStep, "recordZoomStep", "запись рефлектограммы {1} не читается: её растяжка {2} (от 0 до 6)",
              "trace record {1} cannot be read: its zoom step is {2} (0 to 6)")
VAREK_MESSAGE(RecordSettings, "recordSettings",
              "запись рефлектограммы {1} не читается: её диапазон {2}, масштаб {3}, растяжка {4} "
              "(диапазон от 13 до 24, место для масштаба и растяжки)",
              "trace record {1} cannot be read: its range is {2}, zoom {3}, zoom step {4} "
              "(range 13 to 24, room for zoom and zoom step)")

// --- What varek-disk check and the page say of an image.
VAREK_MESSAGE(DiskError, "diskError", "ошибка: {r}", "error: {r}")
VAREK_MESSAGE(DiskWarning, "diskWarning", "предупреждение: {r}", "warning: {r}")
VAREK_MESSAGE(DiskNoProblems, "diskNoProblems", "неполадок не найдено", "no problems found")
VAREK_MESSAGE(DiskProblemsFound, "diskProblems", "найдено: {1}", "{1} found")
VAREK_MESSAGE(DiskUnreadableRecords, "diskUnreadable",
              "нечитаемые записи рефлектограмм: {1} (varek-disk repair удаляет их)",
              "unreadable trace records: {1} (varek-disk repair drops them)")
VAREK_MESSAGE(DiskSystemPage, "diskSystemPage",
              "страница {1} (корневая страница или таблица размещения) не отмечена как цепочка из одной страницы",
              "page {1} (root page or allocation table) is not marked as a one-page chain")
VAREK_MESSAGE(DiskDirectoryBroken, "diskDirectory", "цепочка каталога записей от страницы {1} разорвана",
              "the trace directory chain from page {1} is broken")
VAREK_MESSAGE(DiskDirectoryShort, "diskDirectoryShort",
              "цепочка каталога записей от страницы {1} слишком коротка для всех записей ({2})",
              "the trace directory chain from page {1} is too short for {2}")
VAREK_MESSAGE(DiskCablesBroken, "diskCables", "цепочка таблицы кабелей от страницы {1} разорвана",
              "the cable table chain from page {1} is broken")
VAREK_MESSAGE(DiskCablesShort, "diskCablesShort",
              "цепочка таблицы кабелей от страницы {1} слишком коротка для всех кабелей ({2})",
              "the cable table chain from page {1} is too short for {2}")
VAREK_MESSAGE(DiskSharedPage, "diskShared", "страница {1} входит в две цепочки", "page {1} belongs to two chains")
VAREK_MESSAGE(DiskChainLoop, "diskLoop",
              "страница {1} ссылается назад на страницу {2} своей же цепочки: цепочка зациклена",
              "page {1} links back to page {2} of its own chain: the chain loops")
VAREK_MESSAGE(DiskLostPage, "diskLost", "страница {1} отмечена занятой, но не входит ни в одну цепочку",
              "page {1} is marked in use but belongs to no chain")
VAREK_MESSAGE(DiskCounterAtLimit, "diskCounter",
              "счётчик поколений достиг предела ({1}): образ больше не примет ни одного изменения",
              "the generation counter is at its limit ({1}): the image can take no further commit")
VAREK_MESSAGE(DiskFull, "diskFull",
              "память заполнена: на приборе нельзя удалить ни одной записи (освободите её командой varek-disk delete)",
              "full: no record can be deleted on the instrument (free one with varek-disk delete)")
VAREK_MESSAGE(DiskNoRoom, "diskNoRoom", "свободно меньше 2 страниц: образ больше не примет ни одного изменения",
              "fewer than 2 pages are free: the image can take no further commit")

// --- Why a line file (or an exercise file, for what it shares) is refused. Field names and the
// values a file writes are the file's own words and stay as they are.
VAREK_MESSAGE(LineFileWord, "lineFileWord", "файл линии", "a line file")
VAREK_MESSAGE(ExerciseFileWord, "exerciseFileWord", "файл упражнений", "an exercise file")
VAREK_MESSAGE(TextIsFolder, "textFolder", "{1}: это папка, а не {r}", "{1}: is a folder, not {r}")
VAREK_MESSAGE(TextNotRegular, "textNotRegular", "{1}: это не обычный файл (именованный канал, устройство или сокет), а не {r}",
              "{1}: is no regular file (a FIFO, device or socket), not {r}")
VAREK_MESSAGE(TextTooLong, "textTooLong", "{1}: длиннее {2} КиБ: это не {r}", "{1}: longer than {2} KiB: not {r}")
VAREK_MESSAGE(TextNul, "textNul", "{1}: содержит байт NUL: это не {r}", "{1}: holds a NUL byte: not {r}")
VAREK_MESSAGE(TextNotUtf8, "textNotUtf8", "{1}: содержит байты, которые не являются текстом UTF-8: это не {r}",
              "{1}: holds bytes that are not UTF-8 text: not {r}")
VAREK_MESSAGE(TextTooDeep, "textTooDeep", "{1}: ключи или значения вложены глубже {2} уровней: это не {r}",
              "{1}: keys or values nested deeper than {2} levels: not {r}")
VAREK_MESSAGE(TextOutsideQuotes, "textOutsideQuotes",
              "{1}: символ не из ASCII вне кавычек и комментариев (TOML допускает его только там)",
              "{1}: a character that is not ASCII outside quotes and comments (TOML allows it only there)")
VAREK_MESSAGE(TextAfterBackslash, "textAfterBackslash",
              "{1}: символ не из ASCII после обратной косой черты в многострочной строке",
              "{1}: a character that is not ASCII after a backslash in a multi-line string")
VAREK_MESSAGE(TomlSyntax, "tomlSyntax", "{1}: ошибка в записи TOML: {r}", "{1}: TOML syntax error: {r}")
VAREK_MESSAGE(TomlTwice, "tomlTwice", "ключ или таблица заданы дважды", "a key or table is given twice")
VAREK_MESSAGE(TomlHeader, "tomlHeader", "заголовок таблицы пишется [имя] или [[имя]] на отдельной строке",
              "a table header is [name] or [[name]] on a line of its own")
VAREK_MESSAGE(TomlInlineTable, "tomlInlineTable", "встроенная таблица пишется { ключ = значение, ... } в одной строке",
              "an inline table is { key = value, ... } on one line")
VAREK_MESSAGE(TomlArray, "tomlArray", "массив пишется [a, b, ...] с закрывающей ]", "an array is [a, b, ...] with its closing ]")
VAREK_MESSAGE(TomlString, "tomlString",
              "строка не закрыта кавычкой или содержит управляющий знак либо неверную последовательность с \\",
              "a string is not closed by its quote, or holds a control character or a wrong \\ sequence")
VAREK_MESSAGE(TomlBoolean, "tomlBoolean", "ожидалось true или false", "expected true or false")
VAREK_MESSAGE(TomlDate, "tomlDate", "дата или время записаны неверно (2027-01-04, 12:30:00)",
              "a date or time is malformed (2027-01-04, 12:30:00)")
VAREK_MESSAGE(TomlNumber, "tomlNumber", "число записано неверно (цифры и точка: 12, 12.5, -3)",
              "a number is malformed (digits and a point: 12, 12.5, -3)")
VAREK_MESSAGE(TomlValue, "tomlValue", "значение не число, не строка в кавычках, не true/false, не дата, не [массив] и не {таблица}",
              "the value is none of a number, a quoted string, true/false, a date, an [array] or an {inline table}")
VAREK_MESSAGE(TomlKeyValue, "tomlKeyValue", "ожидалась запись «ключ = значение»", "expected 'key = value'")
VAREK_MESSAGE(TomlOther, "tomlOther", "запись здесь нарушает правила TOML", "the text breaks the rules of TOML here")
VAREK_MESSAGE(LineField, "lineField", "{1}: {r}", "{1}: {r}")
VAREK_MESSAGE(LineWholeNumber, "lineWhole", "должно быть целым числом", "must be a whole number")
VAREK_MESSAGE(LineNumber, "lineNumber", "должно быть числом", "must be a number")
VAREK_MESSAGE(LineWithin, "lineWithin", "должно лежать в пределах {1} .. {2}", "must lie within {1} .. {2}")
VAREK_MESSAGE(LineWithinUnit, "lineWithinUnit", "должно лежать в пределах {1} .. {2} {r}", "must lie within {1} .. {2} {r}")
VAREK_MESSAGE(UnitOhm, "unitOhm", "Ом", "ohm")
VAREK_MESSAGE(UnitMetres, "unitMetres", "м", "m")
VAREK_MESSAGE(UnitDbPerKm, "unitDbPerKm", "дБ/км", "dB/km")
VAREK_MESSAGE(LineUnknownKey, "lineUnknownKey", "неизвестный ключ (здесь допустимы: {1})", "unknown key (the keys here: {1})")
VAREK_MESSAGE(LineUnknownKeyOfKind, "lineUnknownKeyOfKind", "неизвестный ключ для вида {1} (он принимает {2})",
              "unknown key for kind {1} (it takes {2})")
VAREK_MESSAGE(LinePositionEither, "linePosition", "укажите место либо через at, либо через at_m",
              "give its position as either at or at_m")
VAREK_MESSAGE(LineMissing, "lineMissing", "не задано", "missing")
VAREK_MESSAGE(LineMissingAtMetres, "lineMissingAt", "не задано (метры от 0 м прибора)",
              "missing (metres from the instrument's 0 m)")
VAREK_MESSAGE(LineMissingOhm, "lineMissingOhm", "не задано (Ом)", "missing (ohm)")
VAREK_MESSAGE(LineMissingMetres, "lineMissingMetres", "не задано (метры)", "missing (metres)")
VAREK_MESSAGE(LineMissingNextCable, "lineMissingNext", "не задано (Ом следующего кабеля)",
              "missing (ohm of the next cable)")
VAREK_MESSAGE(LineOneOf, "lineOneOf", "должно быть одним из: {1}", "must be one of {1}")
VAREK_MESSAGE(LineEventList, "lineEventList", "должно быть списком событий ([[{1}]])",
              "must be a list of events ([[{1}]])")
VAREK_MESSAGE(LineTooManyEvents, "lineTooMany", "событий больше {1}", "more than {1} events")
VAREK_MESSAGE(LineEventTable, "lineEventTable", "должно быть таблицей с kind и at_m (или с amplitude и at либо at_m)",
              "must be a table of kind and at_m (or of amplitude and at or at_m)")
VAREK_MESSAGE(LineCableOnly, "lineCableOnly", "укажите это только в [cable]", "give it in [cable] only")
VAREK_MESSAGE(LineTable, "lineTable", "должно быть таблицей ([{1}])", "must be a table ([{1}])")
VAREK_MESSAGE(LineString, "lineString", "должно быть строкой", "must be a string")
VAREK_MESSAGE(LineNameBytes, "lineNameBytes", "длина в байтах должна быть от 1 до {1}", "must have 1 to {1} bytes")
VAREK_MESSAGE(LineAtMostBytes, "lineAtMostBytes", "длина в байтах должна быть не больше {1}",
              "must have at most {1} bytes")

// --- Why an exercise file is refused (with the line files' words where they are the same).
VAREK_MESSAGE(ExerciseQuestionTable, "exerciseQuestionTable",
              "должно быть таблицей из ask, truth_m или truth, tolerance_m",
              "must be a table of ask, truth_m or truth, tolerance_m")
VAREK_MESSAGE(ExerciseTruthKind, "exerciseTruthKind",
              "должно быть видом: open, short, resistive, series, water, cable_change, bridged_tap, load_coil или split",
              "must be a kind: open, short, resistive, series, water, cable_change, bridged_tap, load_coil or split")
VAREK_MESSAGE(ExerciseAsk, "exerciseAsk", "должно быть end, fault или kind", "must be end, fault or kind")
VAREK_MESSAGE(ExerciseEither, "exerciseEither", "укажите либо level и seed, либо line",
              "give either level and seed, or line")
VAREK_MESSAGE(ExerciseWhole, "exerciseWhole", "level и seed должны быть целыми числами",
              "level and seed must be whole numbers")
VAREK_MESSAGE(ExerciseOwnQuestions, "exerciseOwnQuestions", "созданное упражнение задаёт свои вопросы само",
              "a generated exercise asks its own questions")
VAREK_MESSAGE(ExerciseNameLine, "exerciseNameLine", "должно называть файл линии", "must name a line file")
VAREK_MESSAGE(ExerciseLineNameLong, "exerciseLineNameLong", "называет файл линии длиннее {1} байт",
              "names a line file longer than {1} bytes")
VAREK_MESSAGE(ExerciseNoQuestions, "exerciseNoQuestions",
              "не задано: упражнение на файле линии перечисляет свои вопросы",
              "missing: a line file's exercise lists its questions")
VAREK_MESSAGE(ExerciseNoList, "exerciseNoList", "не задано: перечислите упражнения как [[exercise]]",
              "missing: list the exercises as [[exercise]]")
VAREK_MESSAGE(ExerciseMode, "exerciseMode", "должно быть practice или exam", "must be practice or exam")
VAREK_MESSAGE(ExerciseTooMany, "exerciseTooMany", "упражнений больше {1}", "more than {1} exercises")
VAREK_MESSAGE(ExerciseNotId, "exerciseNotId", "это не упражнение: {1}", "not an exercise: {1}")
VAREK_MESSAGE(NoSuchExercise, "noSuchExercise", "нет такого упражнения", "no such exercise")
VAREK_MESSAGE(NoSuchQuestion, "noSuchQuestion", "нет такого вопроса", "no such question")
VAREK_MESSAGE(PracticeRevealLater, "practiceRevealLater", "линия будет показана после сдачи работы",
              "the line is shown after you hand in")
VAREK_MESSAGE(LineNotBuilt, "lineNotBuilt", "линию не удаётся построить", "the line cannot be built")

// clang-format on
