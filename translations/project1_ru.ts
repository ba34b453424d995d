<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <source>--words %1 --distinct: the syllable list &quot;%2&quot; makes only %3 different words</source>
        <extracomment>%1 the words asked for, %2 the list&apos;s file, %3 how many different words it makes, %4 the syllables a word.</extracomment>
        <translation>--words %1 --distinct: разных слов список слогов «%2» позволяет составить только %3</translation>
    </message>
    <message>
        <source>--words %1 --distinct: the syllable list &quot;%2&quot; makes at most %3 different words</source>
        <translation>--words %1 --distinct: разных слов список слогов «%2» позволяет составить не больше %3</translation>
    </message>
    <message>
        <source>--words %1 --distinct: the syllable list &quot;%2&quot; makes only %3 different words of 1 syllable</source>
        <translation>--words %1 --distinct: разных слов из одного слога список слогов «%2» позволяет составить только %3</translation>
    </message>
    <message>
        <source>--words %1 --distinct: the syllable list &quot;%2&quot; makes at most %3 different words of 1 syllable</source>
        <translation>--words %1 --distinct: разных слов из одного слога список слогов «%2» позволяет составить не больше %3</translation>
    </message>
    <message>
        <source>--words %1 --distinct: the syllable list &quot;%2&quot; makes only %3 different words of %4 syllables</source>
        <translation>--words %1 --distinct: разных слов из %4 слогов список слогов «%2» позволяет составить только %3</translation>
    </message>
    <message>
        <source>--words %1 --distinct: the syllable list &quot;%2&quot; makes at most %3 different words of %4 syllables</source>
        <translation>--words %1 --distinct: разных слов из %4 слогов список слогов «%2» позволяет составить не больше %3</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <extracomment>%1 the program&apos;s name.</extracomment>
        <translation>По команде «%1 --help» можно получить дополнительную информацию.</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <extracomment>The last two of a list: %1 all but the last (&quot;8000, 11025&quot;), %2 the last (&quot;48000&quot;).</extracomment>
        <translation>%1 или %2</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a whole number</source>
        <extracomment>%1 the option, %2 its value as given.</extracomment>
        <translation>%1: «%2» — не целое число</translation>
    </message>
    <message>
        <source>--sample-rate: %1 Hz is not a rate the recording files take; use %2</source>
        <extracomment>%1 the rate asked for, a number; %2 the rates there are (&quot;8000, 11025, ... or 48000&quot;).</extracomment>
        <translation>--sample-rate: файлы записи не могут иметь частоту %1 Гц; укажите %2</translation>
    </message>
    <message>
        <source>--sample-rate: &apos;%1&apos; is not a rate the recording files take; use %2</source>
        <extracomment>%1 the value as given, not a number; %2 the rates there are (&quot;8000, 11025, ... or 48000&quot;).</extracomment>
        <translation>--sample-rate: «%1» — не частота дискретизации файлов записи; укажите %2</translation>
    </message>
    <message>
        <source>--pause: &apos;%1&apos; is not a number of seconds</source>
        <translation>--pause: «%1» — не число секунд</translation>
    </message>
    <message>
        <source>--pause: the pause must be from 0 to %1 seconds, not %2</source>
        <extracomment>%1 the longest pause, %2 the value as given.</extracomment>
        <translation>--pause: пауза должна быть от 0 до %1 секунд, а не %2</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <extracomment>%1 the option as typed (&quot;--frobnicate&quot;).</extracomment>
        <translation>неизвестный параметр «%1»</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <extracomment>%1 the option as typed (&quot;--words&quot;).</extracomment>
        <translation>для параметра «%1» нужно значение</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; takes no value</source>
        <extracomment>%1 the option as typed (&quot;--textgrid&quot;), given a value with &quot;=&quot;.</extracomment>
        <translation>параметр «%1» не принимает значения</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <extracomment>%1 an argument that is no option&apos;s value.</extracomment>
        <translation>лишний аргумент «%1»</translation>
    </message>
    <message>
        <source>%1 and %2 cannot be used together</source>
        <extracomment>%1 and %2 two options.</extracomment>
        <translation>%1 и %2 нельзя использовать вместе</translation>
    </message>
    <message>
        <source>%1 needs --words N</source>
        <extracomment>%1 the option (--record, --speak).</extracomment>
        <translation>для %1 нужен параметр --words N</translation>
    </message>
    <message>
        <source>%1 goes with %2</source>
        <extracomment>%1 an option, %2 the option it needs beside it.</extracomment>
        <translation>%1 используется только вместе с %2</translation>
    </message>
    <message>
        <source>--loudness and --peak cannot be used together: a file is brought to one loudness or to one peak</source>
        <translation>--loudness и --peak нельзя использовать вместе: файл приводится либо к одной громкости, либо к одному пиковому уровню</translation>
    </message>
    <message>
        <source>%1 goes with --record, --speak or --no-real-words</source>
        <extracomment>%1 the option (--voice).</extracomment>
        <translation>%1 используется только вместе с --record, --speak или --no-real-words</translation>
    </message>
    <message>
        <source>%1 goes with --record or --speak</source>
        <extracomment>%1 the option (--speed, --volume).</extracomment>
        <translation>%1 используется только вместе с --record или --speak</translation>
    </message>
    <message>
        <source>--quiet goes with --words, --record or --speak</source>
        <translation>--quiet используется только вместе с --words, --record или --speak</translation>
    </message>
    <message>
        <source>--words: the number of words must be from %1 to %2, not %3</source>
        <extracomment>%1 the fewest words, %2 the most, %3 the value as given.</extracomment>
        <translation>--words: число слов должно быть от %1 до %2, а не %3</translation>
    </message>
    <message>
        <source>%1: the file name is empty</source>
        <extracomment>%1 the option (--syllables, --exclude).</extracomment>
        <translation>%1: пустое имя файла</translation>
    </message>
    <message>
        <source>--seed: &apos;%1&apos; is not a whole number from 0 to 18446744073709551615</source>
        <extracomment>%1 the value as given; the range is that of an unsigned 64-bit number.</extracomment>
        <translation>--seed: «%1» — не целое число от 0 до 18446744073709551615</translation>
    </message>
    <message>
        <source>--length: the number of syllables must be from %1 to %2, not %3</source>
        <translation>--length: число слогов должно быть от %1 до %2, а не %3</translation>
    </message>
    <message>
        <source>%1: the dictionary name is empty</source>
        <translation>%1: пустое имя словаря</translation>
    </message>
    <message>
        <source>%1: the folder name is empty</source>
        <translation>%1: пустое имя папки</translation>
    </message>
    <message>
        <source>--pad: the silence at each end (ms) must be from %1 to %2, not %3</source>
        <translation>--pad: тишина на каждом конце (в мс) должна быть от %1 до %2, а не %3</translation>
    </message>
    <message>
        <source>--loudness: &apos;%1&apos; is not a number of LUFS</source>
        <translation>--loudness: «%1» — не число (громкость задаётся в LUFS)</translation>
    </message>
    <message>
        <source>--loudness: the loudness must be from %1 to %2 LUFS, not %3</source>
        <translation>--loudness: громкость должна быть от %1 до %2 LUFS, а не %3</translation>
    </message>
    <message>
        <source>--peak: &apos;%1&apos; is not a number of dBFS</source>
        <translation>--peak: «%1» — не число (пиковый уровень задаётся в dBFS)</translation>
    </message>
    <message>
        <source>--peak: the peak must be from %1 to %2 dBFS, not %3</source>
        <translation>--peak: пиковый уровень должен быть от %1 до %2 dBFS, а не %3</translation>
    </message>
    <message>
        <source>--jobs: the number of worker processes must be from %1 to %2, not %3</source>
        <translation>--jobs: число рабочих процессов должно быть от %1 до %2, а не %3</translation>
    </message>
    <message>
        <source>%1: the voice name is empty</source>
        <translation>%1: пустое имя голоса</translation>
    </message>
    <message>
        <source>--speed: the rate must be from %1 to %2, not %3</source>
        <translation>--speed: скорость речи должна быть от %1 до %2, а не %3</translation>
    </message>
    <message>
        <source>--volume: the volume must be from %1 to %2, not %3</source>
        <translation>--volume: громкость должна быть от %1 до %2, а не %3</translation>
    </message>
    <message>
        <source>FILE</source>
        <extracomment>The value of --syllables and --exclude in --help, in capitals; the descriptions name it so.</extracomment>
        <translation>ФАЙЛ</translation>
    </message>
    <message>
        <source>NAME</source>
        <extracomment>The value of --dictionary and --voice in --help, in capitals.</extracomment>
        <translation>ИМЯ</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>показать эту справку и выйти</translation>
    </message>
    <message>
        <source>show the version and licence and exit</source>
        <translation>показать версию и лицензию и выйти</translation>
    </message>
    <message>
        <source>make N words as the window&apos;s word button does (three independent draws from the list) and print them, one a line, in UTF-8</source>
        <translation>составить N слов так же, как кнопка «Создать» в окне (три независимые выборки из списка), и вывести их по одному в строке в UTF-8</translation>
    </message>
    <message>
        <source>draw from FILE instead of slogi.txt beside the program (- for standard input); the list must be text in the locale&apos;s encoding, one syllable a line, with no empty lines, blanks or tabs (a UTF-8 byte-order mark is passed over)</source>
        <translation>брать слоги из ФАЙЛА, а не из slogi.txt рядом с программой (- — стандартный ввод); список должен быть текстом в кодировке локали, по одному слогу в строке, без пустых строк, пробелов и табуляций (метка порядка байтов UTF-8 пропускается)</translation>
    </message>
    <message>
        <source>seed the draws with S (0 to 18446744073709551615): the same list, seed and N give the same words on every run and machine; without it the clock seeds them</source>
        <translation>задать начальное значение выборок S (от 0 до 18446744073709551615): один и тот же список, начальное значение и N дают одни и те же слова при каждом запуске и на любой машине; без него начальное значение берётся от часов</translation>
    </message>
    <message>
        <source>no word twice (an error says how many the list can make when more are asked for)</source>
        <translation>ни одного слова дважды (если запрошено больше слов, чем можно составить из списка, в сообщении об ошибке сказано, сколько их можно составить)</translation>
    </message>
    <message>
        <source>leave out every word that a spelling dictionary of the voice&apos;s language accepts as it is, capitalised or in capitals (Hunspell&apos;s, as Debian&apos;s hunspell-ru installs it), drawing again in its place</source>
        <translation>пропускать каждое слово, которое орфографический словарь языка голоса (словарь Hunspell, например из пакета Debian hunspell-ru) признаёт как есть, с прописной буквы или прописными буквами, и выбирать вместо него другое</translation>
    </message>
    <message>
        <source>the dictionary for --no-real-words: an installed one by name (ru_RU, en_US) or the path of its .dic file</source>
        <translation>словарь для --no-real-words: установленный, по имени (ru_RU, en_US), или путь к его файлу .dic</translation>
    </message>
    <message>
        <source>DIR</source>
        <extracomment>DIR is the value&apos;s name in --help, in capitals, as the description calls it.</extracomment>
        <translation>ПАПКА</translation>
    </message>
    <message>
        <source>also speak every word into its own WAVE file in DIR (16-bit mono, named by number: 01.wav ... 40.wav), and list them in DIR/words.tsv: number, word, file, voice, speed, seconds, ipa (the word as the voice says it, with espeak-ng&apos;s stress marks), lufs and peak_dbfs (measured on the file; NA: too short to measure)</source>
        <translation>кроме того, произнести каждое слово в отдельный файл WAVE в ПАПКЕ (16 бит, моно, по номерам: 01.wav ... 40.wav) и перечислить их в ПАПКА/words.tsv: number, word, file, voice, speed, seconds, ipa (слово в МФА так, как его произносит голос, с метками ударения espeak-ng), lufs и peak_dbfs (измерены на самом файле; NA — файл слишком короткий для измерения)</translation>
    </message>
    <message>
        <source>HZ</source>
        <extracomment>HZ, the value&apos;s name in --help: a rate in hertz.</extracomment>
        <translation>ГЦ</translation>
    </message>
    <message>
        <source>MS</source>
        <extracomment>MS, the value&apos;s name in --help: milliseconds.</extracomment>
        <translation>МС</translation>
    </message>
    <message>
        <source>write a Praat TextGrid beside each file (01.TextGrid): a tier &quot;word&quot; (the word over its sound) and a tier &quot;phones&quot; (espeak-ng&apos;s phonemes, in IPA)</source>
        <translation>записать рядом с каждым файлом файл Praat TextGrid (01.TextGrid): слой «word» (слово на месте его звука) и слой «phones» (фонемы espeak-ng в МФА)</translation>
    </message>
    <message>
        <source>play every word on the speakers instead, one after another</source>
        <translation>вместо этого произнести слова через динамики, одно за другим</translation>
    </message>
    <message>
        <source>SECONDS</source>
        <extracomment>SECONDS, the value&apos;s name in --help.</extracomment>
        <translation>СЕКУНДЫ</translation>
    </message>
    <message>
        <source>the pause between spoken words (default 0)</source>
        <translation>пауза между произносимыми словами (по умолчанию 0)</translation>
    </message>
    <message>
        <source>RATE</source>
        <extracomment>RATE, the value&apos;s name in --help: the voice&apos;s speed.</extracomment>
        <translation>СКОРОСТЬ</translation>
    </message>
    <message>
        <source>show no progress on standard error</source>
        <translation>не показывать ход работы на стандартном выводе ошибок</translation>
    </message>
    <message>
        <source>done</source>
        <translation>готово</translation>
    </message>
    <message>
        <source>stopped by Ctrl-C or SIGTERM</source>
        <translation>остановлено по Ctrl-C или SIGTERM</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]...</source>
        <extracomment>%1 the program&apos;s name; OPTION is what follows it, in capitals.</extracomment>
        <translation>Использование: %1 [ПАРАМЕТР]...</translation>
    </message>
    <message>
        <source>Make nonsense words from a syllable list (three syllables each, as the window makes them, or --length N), print them, record each into a sound file of its own, or speak them. With no option, open the program&apos;s window. No display is needed for any option, and no sound server but for --speak.</source>
        <translation>Составляет бессмысленные слова из списка слогов (по три слога, как их составляет окно, или по N с --length N), выводит их, записывает каждое в отдельный звуковой файл или произносит их. Без параметров открывает окно программы. Ни одному параметру не нужен дисплей, а звуковой сервер нужен только для --speak.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Параметры:</translation>
    </message>
    <message>
        <source>The draws: a SplitMix64 generator whose state starts at S; a draw over the list&apos;s n lines takes the generator&apos;s next output x, takes the next again while x &gt;= 2^64 - (2^64 mod n), and is x mod n. A word is three such draws (N with --length N), joined; with --distinct a repeated word is drawn again, and so is a word left out by --no-real-words or --exclude, so a seed pins the set with them too. A set whose words run out (every draw left out 100000 times in a row) ends with an error saying how many words it could make.</source>
        <translation>Выборки: генератор SplitMix64, состояние которого начинается с S; выборка из n строк списка берёт следующий выход генератора x, берёт ещё один, пока x &gt;= 2^64 - (2^64 mod n), и равна x mod n. Слово — три такие выборки (N при --length N), соединённые вместе; при --distinct повторившееся слово выбирается заново, как и слово, пропущенное из-за --no-real-words или --exclude, так что начальное значение задаёт набор и с ними. Если слова для набора кончились (100000 выборок подряд пропущены), программа завершается с ошибкой, в которой сказано, сколько слов удалось составить.</translation>
    </message>
    <message>
        <source>--record prints the words as --words does, as their files are put in place, in number order: the finished files are always 1 ... K with no gap. words.tsv (UTF-8, &apos;.&apos; for decimals in every locale) names exactly them, and set.json says what made the set (versions, command line, seed, the list&apos;s SHA-256, voice, settings, filters, date); both are written last. A run locks its folder: a second run into it ends with status 1. The same command gives the same bytes on every run, whatever the number of processes. Ctrl-C or SIGTERM stops after the word in hand, keeps the finished files and lists them.</source>
        <translation>--record выводит слова так же, как --words, по мере того как их файлы встают на место, в порядке номеров: готовые файлы всегда идут от 1 до K без пропусков. words.tsv (UTF-8, с «.» в качестве десятичного разделителя при любой локали) называет ровно их, а set.json — то, что составило набор (версии, командная строка, начальное значение, SHA-256 списка, голос, настройки, фильтры, дата); оба файла записываются последними. Запуск блокирует свою папку: второй запуск в ту же папку завершается с кодом 1. Одна и та же команда даёт одни и те же байты при каждом запуске, при любом числе процессов. Ctrl-C или SIGTERM останавливает запись после текущего слова, сохраняет готовые файлы и вносит их в список.</translation>
    </message>
    <message>
        <source>Exit status:</source>
        <translation>Код возврата:</translation>
    </message>
    <message>
        <source>Examples:</source>
        <translation>Примеры:</translation>
    </message>
    <message>
        <source>License %1: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.</source>
        <translation>Лицензия %1: GNU GPL версии 3 или новее &lt;https://gnu.org/licenses/gpl.html&gt;.</translation>
    </message>
    <message>
        <source>This is free software: you are free to change and redistribute it.</source>
        <translation>Это свободное ПО: вы можете изменять и распространять его.</translation>
    </message>
    <message>
        <source>There is NO WARRANTY, to the extent permitted by law.</source>
        <translation>Нет НИКАКИХ ГАРАНТИЙ в пределах действующего законодательства.</translation>
    </message>
    <message>
        <source>cannot write the words to standard output: %1</source>
        <extracomment>%1 the system&apos;s reason.</extracomment>
        <translation>не удалось вывести слова на стандартный вывод: %1</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <extracomment>%1 the file, %2 the system&apos;s reason.</extracomment>
        <translation>Не удалось открыть файл «%1»: %2</translation>
    </message>
    <message>
        <source>words of N syllables, %1 to %2 (default 3): N independent draws from the list, joined</source>
        <extracomment>%1 and %2 the fewest and most syllables a word.</extracomment>
        <translation>слова из N слогов, от %1 до %2 (по умолчанию 3): N независимых выборок из списка, соединённых вместе</translation>
    </message>
    <message>
        <source>cut each file&apos;s leading and trailing silence and put exactly MS milliseconds (%1 to %2) of digital silence at each end, so that every word&apos;s sound starts at MS; the sound is where the samples reach -50 dBFS, at least 3 of them within 5 ms</source>
        <extracomment>%1 and %2 the least and most milliseconds.</extracomment>
        <translation>обрезать тишину в начале и в конце каждого файла и поставить на каждом конце ровно МС миллисекунд (от %1 до %2) цифровой тишины, чтобы звук каждого слова начинался на МС; звук — там, где отсчёты достигают -50 dBFS, причём не меньше 3 из них в пределах 5 мс</translation>
    </message>
    <message>
        <source>scale each file to that integrated loudness (EBU R128, %1 to %2; -23 is broadcast&apos;s); a word that would clip is an error before any file is written, naming it and the highest target the set takes</source>
        <extracomment>%1 and %2 the lowest and highest loudness, in LUFS.</extracomment>
        <translation>привести каждый файл к этой интегральной громкости (EBU R128, от %1 до %2; в вещании принято -23); слово, которое при этом будет перегружено, — ошибка ещё до записи файлов, в сообщении названы слово и наибольший уровень, который выдерживает набор</translation>
    </message>
    <message>
        <source>scale each file&apos;s sample peak to that level (%1 to %2) instead, with the same check</source>
        <extracomment>%1 and %2 the lowest and highest peak, in dBFS.</extracomment>
        <translation>вместо этого привести пиковый уровень каждого файла к этому значению (от %1 до %2), с той же проверкой</translation>
    </message>
    <message>
        <source>record with at most N worker processes at once (%1 to %2; default: the CPUs this process may use, by its CPU affinity and its control group&apos;s CPU quota, and no more than the available memory holds at the voice&apos;s peak a worker)</source>
        <extracomment>%1 and %2 the fewest and most worker processes.</extracomment>
        <translation>записывать не более чем N рабочими процессами одновременно (от %1 до %2; по умолчанию — столько, сколько процессоров доступно программе по её привязке к процессорам и квоте её контрольной группы, и не больше, чем вмещает доступная память при пиковом расходе голоса на один процесс)</translation>
    </message>
    <message>
        <source>the voice&apos;s rate, %1 to %2 (default 0)</source>
        <extracomment>%1 and %2 the lowest and highest rate.</extracomment>
        <translation>скорость речи голоса, от %1 до %2 (по умолчанию 0)</translation>
    </message>
    <message>
        <source>the voice&apos;s volume, %1 to %2 (default 100)</source>
        <extracomment>%1 and %2 the lowest and highest volume.</extracomment>
        <translation>громкость голоса, от %1 до %2 (по умолчанию 100)</translation>
    </message>
    <message>
        <source>the files&apos; rate: %3 (default: the voice&apos;s own rate)</source>
        <extracomment>%3 the rates there are (&quot;8000, 11025, ... or 48000&quot;).</extracomment>
        <translation>частота дискретизации файлов: %3 (по умолчанию — собственная частота голоса)</translation>
    </message>
    <message>
        <source>a failure while working, or what the data does not allow (a list that cannot be read or is not text, no spelling dictionary installed for the language, more different words than the list makes, a set whose words run out, a target a word would clip at or has no level for, a folder that cannot be written or that another run is recording into, a full disk, no sound server for --speak)</source>
        <translation>сбой во время работы или то, чего не позволяют данные (список, который нельзя прочитать или который не является текстом; не установлен орфографический словарь для языка; разных слов запрошено больше, чем позволяет составить список; слова для набора кончились; уровень, при котором слово будет перегружено или которого у слова нельзя измерить; папка, в которую нельзя записывать или в которую уже записывает другой запуск; диск заполнен; нет звукового сервера для --speak)</translation>
    </message>
    <message>
        <source>a bad option or value: an unknown option, a value out of its range</source>
        <translation>неверный параметр или значение: неизвестный параметр, значение вне допустимого диапазона</translation>
    </message>
    <message>
        <source>leave out the words of FILE (one a line, UTF-8, in any letter case; or an older set&apos;s words.tsv, its word column), drawing again in their place</source>
        <translation>пропускать слова из ФАЙЛА (по одному в строке, в UTF-8, в любом регистре; или words.tsv прежнего набора, его столбец word) и выбирать вместо них другие</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a range MIN:MAX of numbers with &apos;.&apos; decimals (either end may be left out, MIN no more than MAX)</source>
        <extracomment>%1 the option, %2 its value as given.</extracomment>
        <translation>%1: «%2» — не диапазон MIN:MAX из чисел с десятичной точкой (любой конец можно опустить, MIN не больше MAX)</translation>
    </message>
    <message>
        <source>print how word-like each word is beside it, tab-separated: old20 (the mean edit distance to the 20 nearest lexicon words), neighbours (lexicon words of its length one letter apart) and bigram (the mean count of its letter pairs in the lexicon); with --record, the last columns of words.tsv; NA: no figure</source>
        <translation>печатать рядом с каждым словом через табуляцию, насколько оно похоже на настоящее: old20 (среднее расстояние правки до 20 ближайших слов лексикона), neighbours (слова лексикона той же длины, отличающиеся одной буквой) и bigram (средняя частота его пар букв в лексиконе); с --record — последние столбцы words.tsv; NA: показателя нет</translation>
    </message>
    <message>
        <source>measure against the words of FILE (one a line, in the locale&apos;s encoding, optionally a tab and a frequency per million, which weighs the bigram counts) instead of every form of the spelling dictionary of --no-real-words</source>
        <translation>сравнивать со словами ФАЙЛА (по одному в строке, в кодировке локали, через табуляцию можно дать частоту на миллион, которая взвешивает частоты пар букв) вместо всех форм словаря проверки орфографии для --no-real-words</translation>
    </message>
    <message>
        <source>keep only words whose old20 is from MIN to MAX (&apos;.&apos; decimals; either end may be left out), drawing again in place of the others</source>
        <translation>оставлять только слова, у которых old20 от MIN до MAX (десятичная точка; любой конец можно опустить), выбирая другие вместо остальных</translation>
    </message>
    <message>
        <source>keep only words with from N to M neighbours, in the same way</source>
        <translation>оставлять только слова, у которых от N до M соседей, так же</translation>
    </message>
    <message>
        <source>--stress: %1</source>
        <extracomment>%1 why the value is not taken.</extracomment>
        <translation>--stress: %1</translation>
    </message>
    <message>
        <source>--stress: the words have %2 syllables, so there is no syllable %1 to stress; give 1 to %2, first, last or random</source>
        <extracomment>%1 the syllable asked for, %2 the words&apos; syllables.</extracomment>
        <translation>--stress: в словах %2 слогов, слога %1 для ударения нет; укажите от 1 до %2, first, last или random</translation>
    </message>
    <message>
        <source>stress every word on syllable N (1 to the words&apos; length), first, last or random (drawn with the seed, each syllable equally likely), with --record or --speak: spoken as phonemes made by the Russian rules of reduction by espeak-ng&apos;s Russian voices, and through its lexicon by Festival&apos;s Russian voice (with --record only); words.tsv&apos;s column stress names the stressed syllable (without --stress, the one the voice stressed); where a syllable of the list holds no vowel or more than one, the stress goes on the word&apos;s N-th vowel</source>
        <translation>ставить ударение в каждом слове на слог N (от 1 до длины слов), first (первый), last (последний) или random (по зерну, все слоги равновероятны), с --record или --speak: русские голоса espeak-ng произносят слово фонемами, построенными по русским правилам редукции, а русский голос Festival — через свой словарь (только с --record); столбец stress в words.tsv называет ударный слог (без --stress — слог, на который ударение поставил голос); если слог списка содержит не одну гласную, ударение ставится на N-ю гласную слова</translation>
    </message>
    <message>
        <source>--speak cannot say the stress with the voice %1: it takes it into recorded files only (--record); choose one of %2 with --voice, or leave --stress out</source>
        <extracomment>%1 the voice asked for (Festival&apos;s Russian voice), %2 the voices --speak --stress works with.</extracomment>
        <translation>--speak не может произнести ударение голосом %1: этот голос ставит его только в записываемые файлы (--record); выберите через --voice один из голосов %2 или уберите --stress</translation>
    </message>
    <message>
        <source>--stress works with the Russian voices of espeak-ng and Festival only (here: %2), not with the voice %1: choose one of them with --voice, or leave --stress out</source>
        <extracomment>%1 the voice asked for, %2 the voices --stress works with (&quot;zle/ru, zle/ru-LV, msu_ru_nsh_clunits&quot;), or nothing.</extracomment>
        <translation>--stress работает только с русскими голосами espeak-ng и Festival (здесь: %2), а не с голосом %1: выберите один из них через --voice или уберите --stress</translation>
    </message>
    <message>
        <source>--extend: the number of words must be from %1 to %2, not %3</source>
        <translation>--extend: число слов должно быть от %1 до %2, а не %3</translation>
    </message>
    <message>
        <source>with --record instead of --words: record N more words into the set already in DIR, numbered on from its last (so a set stopped part way goes on where it stopped), none of them a word it holds with --distinct, with the set&apos;s own options from its set.json (an option given must agree with them); the files are renamed when the count&apos;s width changes (9.wav to 09.wav), and the set is then byte for byte the one a single command makes, which set.json states</source>
        <translation>с --record вместо --words: записать ещё N слов в набор, уже лежащий в DIR, с номерами после его последнего (так остановленный на полпути набор продолжается с того места, где он остановился), с --distinct ни одно из них не повторяет слово набора, с параметрами самого набора из его set.json (заданный параметр должен с ними совпадать); когда ширина числа меняется, файлы переименовываются (9.wav в 09.wav), и набор тогда байт в байт тот, что делает одна команда, которую называет set.json</translation>
    </message>
    <message>
        <source>list the installed voices, one a line: name, language, id, engine (espeak-ng or festival; tab-separated when not on a terminal)</source>
        <translation>вывести установленные голоса, по одному в строке: имя, язык, идентификатор, синтезатор (espeak-ng или festival; через табуляцию, если вывод не на терминал)</translation>
    </message>
    <message>
        <source>with --list-voices: list the variants of espeak-ng&apos;s voices instead, one a line: variant, its name, its gender (female, male or -), engine; a variant goes after a voice and a + in --voice (ru+f3, en+m1, ru+klatt)</source>
        <translation>вместе с --list-voices: вывести вместо голосов варианты голосов espeak-ng, по одному в строке: вариант, его имя, его пол (female — женский, male — мужской или -), синтезатор; вариант пишется в --voice после голоса и знака + (ru+f3, en+m1, ru+klatt)</translation>
    </message>
    <message>
        <source>the voice, by name, id or language (ru, en-us) as --list-voices shows them, in any letter case, and after a + one of the variants --list-voices --variants shows, for an espeak-ng voice (ru+f3); a language picks the first voice that speaks it (default: the Russian voice, ru, as the shipped list is Russian; the voice the window starts with where it is not installed); its language picks the dictionary of --no-real-words</source>
        <translation>голос — по имени, идентификатору или языку (ru, en-us), как их показывает --list-voices, в любом регистре, а после знака + — один из вариантов, которые показывает --list-voices --variants, для голоса espeak-ng (ru+f3); язык выбирает первый голос, говорящий на нём (по умолчанию — русский голос, ru, так как поставляемый список русский; если его нет — голос, с которым запускается окно); язык голоса выбирает словарь для --no-real-words</translation>
    </message>
</context>
<context>
    <name>Lexicon</name>
    <message>
        <source>line %1 of the lexicon &quot;%2&quot;</source>
        <extracomment>%1 a line number, %2 the lexicon&apos;s path.</extracomment>
        <translation>строка %1 лексикона «%2»</translation>
    </message>
    <message>
        <source>%1 is empty: put one word on each line, with no empty lines</source>
        <translation>%1 пуста: пишите по одному слову в каждой строке, без пустых строк</translation>
    </message>
    <message>
        <source>%1 holds a blank or begins with a tab: put one word on each line, then, if you give frequencies, a tab and the word&apos;s frequency per million</source>
        <translation>%1 содержит пробел или начинается с табуляции: пишите по одному слову в каждой строке, а если даёте частоты, то после слова табуляцию и его частоту на миллион</translation>
    </message>
    <message>
        <source>%1: the frequency &quot;%2&quot; is not a number; write each word&apos;s frequency per million after a tab as a decimal number with a point, such as 12 or 0.35</source>
        <translation>%1: частота «%2» — не число; пишите частоту слова на миллион после табуляции десятичным числом с точкой, например 12 или 0.35</translation>
    </message>
    <message>
        <source>The lexicon &quot;%1&quot; is empty: put one word on each line</source>
        <translation>Лексикон «%1» пуст: пишите по одному слову в каждой строке</translation>
    </message>
    <message>
        <source>%1 gives no frequency, but line %2 gives one: give every word a frequency after a tab, or none</source>
        <extracomment>%1 the line with no frequency, %2 a line number.</extracomment>
        <translation>%1 не даёт частоты, а строка %2 даёт: укажите частоту после табуляции для каждого слова или ни для одного</translation>
    </message>
    <message>
        <source>%1 holds a word of %2 letters, more than the %3 a lexicon&apos;s word may have: put one word on each line</source>
        <extracomment>%1 the line, %2 and %3 counts of letters.</extracomment>
        <translation>%1 содержит слово длиннее, чем может быть слово лексикона (букв в нём: %2, а можно не больше %3): пишите по одному слову в каждой строке</translation>
    </message>
    <message>
        <source>the lexicon &quot;%1&quot;</source>
        <translation>лексикон «%1»</translation>
    </message>
</context>
<context>
    <name>Libraries</name>
    <message>
        <source>The library %1 cannot be opened: %2. Reinstall the package %3.</source>
        <translation>Не удаётся открыть библиотеку %1: %2. Переустановите пакет %3.</translation>
    </message>
    <message>
        <source>The library %1 has no function %2: %3. Reinstall the package %4.</source>
        <translation>В библиотеке %1 нет функции %2: %3. Переустановите пакет %4.</translation>
    </message>
</context>
<context>
    <name>Recording</name>
    <message>
        <source>Cannot make the folder &quot;%1&quot;: %2</source>
        <translation>Не удалось создать папку «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot open the folder &quot;%1&quot;: %2</source>
        <translation>Не удалось открыть папку «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot lock the folder &quot;%1&quot;: %2</source>
        <translation>Не удалось заблокировать папку «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot record into the folder &quot;%1&quot;: another run of Project1 (process %2) is recording a set into it; wait until it has finished, or record into another folder</source>
        <translation>Нельзя записывать в папку «%1»: в неё уже записывает набор другой экземпляр Project1 (процесс %2); дождитесь, пока он закончит, или записывайте в другую папку</translation>
    </message>
    <message>
        <source>Cannot record into the folder &quot;%1&quot;: another run of Project1 is recording a set into it; wait until it has finished, or record into another folder</source>
        <translation>Нельзя записывать в папку «%1»: в неё уже записывает набор другой экземпляр Project1; дождитесь, пока он закончит, или записывайте в другую папку</translation>
    </message>
    <message>
        <source>Cannot replace &quot;%1&quot;: %2</source>
        <translation>Не удалось заменить «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot put the recording &quot;%1&quot; in place: %2</source>
        <translation>Не удалось переименовать готовую запись в «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot put the TextGrid &quot;%1&quot; in place: %2</source>
        <translation>Не удалось переименовать готовый файл TextGrid в «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Не удалось записать «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot write into the folder &quot;%1&quot;: %2</source>
        <translation>Не удалось записать в папку «%1»: %2</translation>
    </message>
    <message>
        <source>A recording needs a sample rate above 0, not %1</source>
        <translation>Для записи нужна частота дискретизации больше 0, а не %1</translation>
    </message>
    <message>
        <source>The silence at each end must be from 0 to %1 ms, not %2</source>
        <translation>Тишина в начале и в конце должна длиться от 0 до %1 мс, а не %2</translation>
    </message>
    <message>
        <source>Out of memory while measuring the loudness of a recording</source>
        <translation>Не хватило памяти для измерения громкости записи</translation>
    </message>
    <message>
        <source>The word &quot;%1&quot; has no loudness to bring to --loudness: it is silent or shorter than the 400 ms a loudness measure needs; lengthen the files with --pad, or use --peak</source>
        <translation>У слова «%1» нет громкости, которую можно привести к --loudness: оно беззвучно или короче 400 мс, нужных для измерения громкости; удлините файлы параметром --pad или используйте --peak</translation>
    </message>
    <message>
        <source>The word &quot;%1&quot; is silent: it has no peak to bring to --peak; give it a --volume above 0</source>
        <translation>Слово «%1» беззвучно: у него нет пикового уровня, который можно привести к --peak; задайте --volume больше 0</translation>
    </message>
    <message>
        <source>%1 %2: the word &quot;%3&quot; (number %4) would clip at %2 %5; the highest target this set takes is %6 %5, so no file was written</source>
        <extracomment>%1 the option (--loudness, --peak) and %2 its value, %3 the word and %4 its number in the set, %5 the unit (LUFS, dBFS), %6 the highest value the whole set takes.</extracomment>
        <translation>%1 %2: при %2 %5 слово «%3» (номер %4) будет перегружено (клиппинг); наибольший уровень, который выдерживает весь набор, — %6 %5, поэтому ни один файл не записан</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation>Не удалось записать файл «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot save the recording file &quot;%1&quot;: %2</source>
        <translation>Не удалось сохранить звуковой файл «%1»: %2</translation>
    </message>
    <message>
        <source>the speech for it could not be made</source>
        <translation>для него не удалось синтезировать речь</translation>
    </message>
    <message>
        <source>Cannot write the recording file &quot;%1&quot;: %2</source>
        <translation>Не удалось записать звуковой файл «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot create the recording file &quot;%1&quot;: %2. Recordings are written to the working folder; start the program in a folder you can write to.</source>
        <extracomment>%1 the file, %2 the system&apos;s reason.</extracomment>
        <translation>Не удалось создать звуковой файл «%1»: %2. Записи сохраняются в рабочую папку; запустите программу из папки, в которую у вас есть право записи.</translation>
    </message>
    <message>
        <source>Cannot create the recording file &quot;%1&quot;: %2. Record into a folder you can write to, with room for the recordings.</source>
        <translation>Не удалось создать звуковой файл «%1»: %2. Записывайте в папку, в которую у вас есть право записи и где хватит места для записей.</translation>
    </message>
    <message>
        <source>%1/%2 words, about %3 left</source>
        <extracomment>The progress line of a recording: %1 words done, %2 words in all, %3 the time left (m:ss or h:mm:ss).</extracomment>
        <translation>записано слов: %1 из %2, осталось около %3</translation>
    </message>
    <message>
        <source>Cannot start the recording: %1</source>
        <extracomment>%1 the system&apos;s reason.</extracomment>
        <translation>Не удалось начать запись: %1</translation>
    </message>
    <message>
        <source>a recording process gave an answer that cannot be read: %1</source>
        <extracomment>%1 the answer as it came.</extracomment>
        <translation>процесс записи дал ответ, который нельзя прочитать: %1</translation>
    </message>
    <message>
        <source>a recording process ended unexpectedly: %1</source>
        <extracomment>%1 the signal that ended it, as the system names it (&quot;Killed&quot;).</extracomment>
        <translation>процесс записи неожиданно завершился: %1</translation>
    </message>
    <message>
        <source>a recording process ended before it had recorded the words it was given</source>
        <translation>процесс записи завершился, не записав полученные им слова</translation>
    </message>
    <message>
        <source>%1 of %2 words were recorded; %3 lists them</source>
        <extracomment>%1 the words recorded, %2 the words asked for, %3 the list&apos;s file name (words.tsv).</extracomment>
        <translation>записано слов: %1 из %2; они перечислены в %3</translation>
    </message>
    <message>
        <source>stopped: %1 of %2 words were recorded; %3 lists them</source>
        <translation>запись остановлена; записано слов: %1 из %2, они перечислены в %3</translation>
    </message>
    <message>
        <source>no word was recorded; the folder is as it was</source>
        <translation>ни одно слово не записано; папка осталась как была</translation>
    </message>
    <message>
        <source>stopped: no word was recorded; the folder is as it was</source>
        <translation>запись остановлена; ни одно слово не записано, папка осталась как была</translation>
    </message>
    <message>
        <source>Cannot extend the set in the folder &quot;%1&quot;: it holds no set recorded by Project1 (no %2); record a set into it with --words N --record first</source>
        <extracomment>%1 the folder, %2 the file it lacks (words.tsv, set.json).</extracomment>
        <translation>Нельзя дополнить набор в папке «%1»: в ней нет набора, записанного Project1 (нет %2); сначала запишите в неё набор с --words N --record</translation>
    </message>
    <message>
        <source>Cannot extend the set in the folder &quot;%1&quot;: its %2 is not one Project1 wrote (%3); record a new set into another folder</source>
        <extracomment>%1 the folder, %2 the file (words.tsv, set.json), %3 what is wrong with it.</extracomment>
        <translation>Нельзя дополнить набор в папке «%1»: её %2 записан не Project1 (%3); запишите новый набор в другую папку</translation>
    </message>
    <message>
        <source>Cannot extend the set in the folder &quot;%1&quot;: its %2 does not state the command that made it (an earlier version of Project1 recorded it); record the set again to extend it later</source>
        <extracomment>%1 the folder, %2 set.json.</extracomment>
        <translation>Нельзя дополнить набор в папке «%1»: её %2 не называет команду, которой набор сделан (его записала более ранняя версия Project1); запишите набор заново, чтобы потом его дополнять</translation>
    </message>
    <message>
        <source>%1: the set in the folder &quot;%2&quot; was recorded with %3; leave %1 out to extend it with the set&apos;s own, or record a new set into another folder</source>
        <extracomment>%1 the option, %2 the folder, %3 the option with the set&apos;s value (&quot;--voice ru&quot;).</extracomment>
        <translation>%1: набор в папке «%2» записан с %3; не указывайте %1, чтобы дополнить его с параметром самого набора, или запишите новый набор в другую папку</translation>
    </message>
    <message>
        <source>%1: the set in the folder &quot;%2&quot; was recorded without it; leave %1 out to extend it, or record a new set into another folder</source>
        <extracomment>%1 the option, %2 the folder.</extracomment>
        <translation>%1: набор в папке «%2» записан без него; не указывайте %1, чтобы его дополнить, или запишите новый набор в другую папку</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <extracomment>%1 the file, %2 the system&apos;s reason.</extracomment>
        <translation>Не удалось прочитать «%1»: %2</translation>
    </message>
    <message>
        <source>--extend %1: the set in the folder &quot;%2&quot; holds %3 words, and a set holds at most %4</source>
        <extracomment>%1 the words asked for, %2 the folder, %3 the words it holds, %4 the most a set holds.</extracomment>
        <translation>--extend %1: в наборе в папке «%2» слов: %3, а в наборе может быть не больше %4</translation>
    </message>
    <message>
        <source>Cannot extend the set in the folder &quot;%1&quot;: &quot;%2&quot; is not the file the set was made from (its SHA-256 differs); extend it with the set&apos;s own file</source>
        <extracomment>%1 the folder, %2 the file (the syllable list, the exclude list).</extracomment>
        <translation>Нельзя дополнить набор в папке «%1»: «%2» — не тот файл, из которого сделан набор (его SHA-256 другой); дополняйте набор с его собственным файлом</translation>
    </message>
    <message>
        <source>--voice %1: the set in the folder &quot;%2&quot; was recorded with --voice %3; leave --voice out to extend it with the set&apos;s own, or record a new set into another folder</source>
        <extracomment>%1 the voice asked for, %2 the folder, %3 the set&apos;s voice.</extracomment>
        <translation>--voice %1: набор в папке «%2» записан с --voice %3; не указывайте --voice, чтобы дополнить его голосом самого набора, или запишите новый набор в другую папку</translation>
    </message>
    <message>
        <source>Cannot extend the set in the folder &quot;%1&quot;: its file &quot;%2&quot; is not there; put it back, or record the set again</source>
        <extracomment>%1 the folder, %2 the file its list names.</extracomment>
        <translation>Нельзя дополнить набор в папке «%1»: его файла «%2» нет на месте; верните его или запишите набор заново</translation>
    </message>
    <message>
        <source>Cannot extend the set in the folder &quot;%1&quot;: it changed while this run started; run it again</source>
        <extracomment>%1 the folder.</extracomment>
        <translation>Нельзя дополнить набор в папке «%1»: он изменился, пока этот запуск начинался; запустите ещё раз</translation>
    </message>
    <message>
        <source>Cannot extend the set in the folder &quot;%1&quot;: its word %2 is %3, but its options draw %4 in its place (a spelling dictionary or lexicon it was made with has changed); record the set again</source>
        <extracomment>%1 the folder, %2 the word&apos;s number, %3 the word its list holds, %4 the word drawn again.</extracomment>
        <translation>Нельзя дополнить набор в папке «%1»: его слово номер %2 — %3, а его параметры выбирают на это место %4 (изменился орфографический словарь или лексикон, с которым он сделан); запишите набор заново</translation>
    </message>
    <message>
        <source>the files of %1 words are in &quot;%2&quot;, but neither %3 nor %4 is: they name no set; free room on its disk and record the set again</source>
        <extracomment>%1 the words whose files are in place, %2 the folder, %3 and %4 the list&apos;s and description&apos;s names.</extracomment>
        <translation>файлы слов (%1) лежат в «%2», но ни %3, ни %4 там нет: набора они не составляют; освободите место на диске и запишите набор заново</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <source>Not enough memory for speech</source>
        <translation>Не хватает памяти для синтеза речи</translation>
    </message>
    <message>
        <source>The speech engine failed unexpectedly</source>
        <translation>Непредвиденный сбой синтезатора речи</translation>
    </message>
    <message>
        <source>espeak-ng could not be started again with phoneme events</source>
        <translation>Не удалось заново запустить espeak-ng с событиями фонем</translation>
    </message>
    <message>
        <source>espeak-ng&apos;s state cannot be found in memory, so words cannot be spoken independently</source>
        <translation>Состояние espeak-ng не найдено в памяти, поэтому слова нельзя произносить независимо друг от друга</translation>
    </message>
    <message>
        <source>espeak-ng&apos;s state changed in a way that cannot be undone; the word must be spoken in a new process</source>
        <translation>Состояние espeak-ng изменилось необратимо; слово нужно произнести в новом процессе</translation>
    </message>
    <message>
        <source>the sound server stopped answering: no reply for %1 seconds</source>
        <translation>звуковой сервер перестал отвечать: нет ответа в течение %1 с</translation>
    </message>
    <message>
        <source>the sound device stopped playing: nothing was played for %1 seconds</source>
        <translation>звуковое устройство перестало воспроизводить звук: ничего не воспроизводилось в течение %1 с</translation>
    </message>
    <message>
        <source>unknown reason</source>
        <translation>причина неизвестна</translation>
    </message>
    <message>
        <source>The speech engine espeak-ng cannot read its data in &quot;%1&quot;: %2. The data comes with the package %3: install it (sudo apt install %3) and try again.</source>
        <extracomment>%1 a folder, %2 espeak-ng&apos;s reason, %3 the Debian package of espeak-ng&apos;s data.</extracomment>
        <translation>Синтезатор речи espeak-ng не может прочитать свои данные в «%1»: %2. Данные входят в пакет %3: установите его (sudo apt install %3) и повторите попытку.</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(нет)</translation>
    </message>
    <message>
        <source>The sound server answered but would not play the word: %1. Check the sound output in the desktop&apos;s sound settings (a device that is missing, off or taken by another program) and try again.</source>
        <translation>Звуковой сервер ответил, но не стал воспроизводить слово: %1. Проверьте звуковой выход в настройках звука (устройство может отсутствовать, быть выключенным или занятым другой программой) и повторите попытку.</translation>
    </message>
    <message>
        <source>The sound server stopped playing the word: %1. Check that the sound server is still running (every desktop session runs one) and try again.</source>
        <translation>Звуковой сервер перестал воспроизводить слово: %1. Проверьте, что звуковой сервер всё ещё работает (он запущен в каждом сеансе рабочего стола), и повторите попытку.</translation>
    </message>
    <message>
        <source>The word could not be played: %1. Check the sound output in the desktop&apos;s sound settings (a device that is off, suspended or taken by another program) and try again.</source>
        <translation>Не удалось воспроизвести слово: %1. Проверьте звуковой выход в настройках звука (устройство может быть выключено, приостановлено или занято другой программой) и повторите попытку.</translation>
    </message>
    <message>
        <source>No sound server answered: %1. Speech needs a PulseAudio or PipeWire sound server, which every desktop session runs: start it and try again.</source>
        <translation>Звуковой сервер не отвечает: %1. Для речи нужен звуковой сервер PulseAudio или PipeWire, который запущен в каждом сеансе рабочего стола: запустите его и повторите попытку.</translation>
    </message>
    <message>
        <source>The voice &quot;%1&quot; cannot be used: %2. Choose another voice in the list, or reinstall the package %3.</source>
        <extracomment>%1 the voice&apos;s name, %2 espeak-ng&apos;s reason, %3 the Debian package of espeak-ng&apos;s data.</extracomment>
        <translation>Голос «%1» нельзя использовать: %2. Выберите в списке другой голос или переустановите пакет %3.</translation>
    </message>
    <message>
        <source>The voice &quot;%1&quot; (%2) cannot be used: %3. Choose another voice in the list, or reinstall the package %4.</source>
        <extracomment>%1 the voice&apos;s name, %2 its espeak-ng identifier, %3 espeak-ng&apos;s reason, %4 the Debian package.</extracomment>
        <translation>Голос «%1» (%2) нельзя использовать: %3. Выберите в списке другой голос или переустановите пакет %4.</translation>
    </message>
    <message>
        <source>No espeak-ng voices are installed: install the package espeak-ng-data and try again</source>
        <translation>Не установлено ни одного голоса espeak-ng: установите пакет espeak-ng-data и повторите попытку</translation>
    </message>
    <message>
        <source>The text is too long to speak: %1 characters, at most %2</source>
        <translation>Текст слишком длинный, чтобы его произнести (длина в символах: %1, наибольшая: %2)</translation>
    </message>
    <message>
        <source>No voice is installed: install espeak-ng&apos;s voice data</source>
        <translation>Не установлено ни одного голоса: установите данные голосов espeak-ng</translation>
    </message>
    <message>
        <source>no voice to take without --voice: the default is the Russian voice (ru), or where it is not installed the second installed voice (the one the window starts with), and the only voice installed is %1 (%2); name a voice with --voice (--list-voices lists them)</source>
        <extracomment>%1 the one voice&apos;s name, %2 its id.</extracomment>
        <translation>голос по умолчанию выбрать нельзя: без --voice берётся русский голос (ru), а если он не установлен — второй установленный голос (тот, с которым открывается окно), но установлен только один голос, %1 (%2); укажите голос параметром --voice (список голосов выводит --list-voices)</translation>
    </message>
    <message>
        <source>there is no voice called &quot;%1&quot;: no voice is installed</source>
        <extracomment>%1 the voice asked for.</extracomment>
        <translation>голоса «%1» нет: не установлено ни одного голоса</translation>
    </message>
    <message>
        <source>there is no voice called &quot;%1&quot;; the closest are %2 (--list-voices lists them all)</source>
        <extracomment>%1 the voice asked for, %2 the closest voices: &quot;Russian (zle/ru), Russian (Latvia) (zle/ru-LV), ...&quot;.</extracomment>
        <translation>голоса «%1» нет; похожие голоса: %2 (все голоса выводит --list-voices)</translation>
    </message>
    <message>
        <source>Cannot look up the voice: %1</source>
        <extracomment>%1 what failed: the system&apos;s reason, or what became of the process looking the voice up.</extracomment>
        <translation>Не удалось найти голос: %1</translation>
    </message>
    <message>
        <source>the process looking it up ended by the signal %1</source>
        <extracomment>%1 the signal, as the system names it (&quot;Killed&quot;).</extracomment>
        <translation>процесс, который его искал, завершился по сигналу «%1»</translation>
    </message>
    <message>
        <source>the process looking it up ended with status %1 and said nothing</source>
        <extracomment>%1 the process&apos;s exit status.</extracomment>
        <translation>процесс, который его искал, завершился с кодом %1 и ничего не ответил</translation>
    </message>
    <message>
        <source>the process looking it up gave an answer that cannot be read: %1</source>
        <extracomment>%1 the answer as it came.</extracomment>
        <translation>процесс, который его искал, дал ответ, который нельзя прочитать: %1</translation>
    </message>
    <message>
        <source>The speech engine Festival cannot start: %1. Reinstall the package festival and try again.</source>
        <extracomment>%1 Festival&apos;s reason.</extracomment>
        <translation>Синтезатор речи Festival не запускается: %1. Переустановите пакет festival и повторите попытку.</translation>
    </message>
    <message>
        <source>No Festival voices are installed: install the package festvox-ru and try again</source>
        <translation>Голоса Festival не установлены: установите пакет festvox-ru и повторите попытку</translation>
    </message>
    <message>
        <source>Festival&apos;s voices cannot be opened (%1)</source>
        <extracomment>%1 the system&apos;s reason, naming the module&apos;s file.</extracomment>
        <translation>Голоса Festival не удаётся открыть (%1)</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: there is no voice variant called &quot;%2&quot; (--list-voices --variants lists them; a variant is written after the voice and a +, as in ru+f3)</source>
        <extracomment>%1 the voice asked for (&quot;ru+f9&quot;), %2 the variant in it (&quot;f9&quot;).</extracomment>
        <translation>«%1»: нет варианта голоса «%2» (их перечисляет --list-voices --variants; вариант пишется после голоса и знака +, например ru+f3)</translation>
    </message>
    <message>
        <source>the voice %1 (%2) takes no variant, so not &quot;%3&quot;: variants are for espeak-ng&apos;s voices (--list-voices shows each voice&apos;s engine, --list-voices --variants the variants); choose an espeak-ng voice with --voice, or leave the variant out</source>
        <extracomment>%1 the voice&apos;s name, %2 its id, %3 the variant asked for (&quot;f3&quot;).</extracomment>
        <translation>голос %1 (%2) не принимает вариантов, в том числе «%3»: варианты есть только у голосов espeak-ng (--list-voices показывает синтезатор каждого голоса, --list-voices --variants — варианты); выберите голос espeak-ng через --voice или уберите вариант</translation>
    </message>
    <message>
        <source>--voice: the voice %1 (%2) cannot say the letters of the syllable &quot;%3&quot; (line %4 of %5): it reads Latin letters alone; choose a voice of the words&apos; language with --voice (--list-voices lists them with their languages)</source>
        <extracomment>%1 the voice&apos;s name, %2 its id, %3 a syllable of the list, %4 its line, %5 the list&apos;s file.</extracomment>
        <translation>--voice: голос %1 (%2) не может произнести буквы слога «%3» (строка %4 файла %5): он читает только латинские буквы; выберите через --voice голос языка слов (--list-voices перечисляет голоса с их языками)</translation>
    </message>
    <message>
        <source>The voice &quot;%1&quot; (%2) cannot say these letters: it reads Latin letters alone. Choose a voice of the words&apos; language in the list (for Russian words a Russian voice).</source>
        <extracomment>%1 the voice&apos;s name, %2 its identifier.</extracomment>
        <translation>Голос «%1» (%2) не может произнести эти буквы: он читает только латинские буквы. Выберите в списке голос языка слов (для русских слов — русский голос).</translation>
    </message>
</context>
<context>
    <name>SyllableList</name>
    <message>
        <source>the syllable list on standard input</source>
        <translation>список слогов со стандартного ввода</translation>
    </message>
    <message>
        <source>the syllable list &quot;%1&quot;</source>
        <translation>список слогов «%1»</translation>
    </message>
    <message>
        <source>line %1 of the syllable list on standard input</source>
        <translation>строка %1 списка слогов со стандартного ввода</translation>
    </message>
    <message>
        <source>line %1 of the syllable list &quot;%2&quot;</source>
        <translation>строка %1 списка слогов «%2»</translation>
    </message>
    <message>
        <source>%1, in the pipe before the program</source>
        <extracomment>%1 is a command (iconv ...) to put into a shell pipe before Project1.</extracomment>
        <translation>%1, поставив её в конвейер перед программой</translation>
    </message>
    <message>
        <source>Not enough memory to read %1 (%2 bytes). Use a shorter syllable list, or close other programs and run it again.</source>
        <translation>Не хватает памяти, чтобы прочитать %1 (размер в байтах: %2). Возьмите список слогов покороче или закройте другие программы и запустите команду снова.</translation>
    </message>
    <message>
        <source>Not enough memory to read %1 (more than %2 bytes). Use a shorter syllable list, or close other programs and run it again.</source>
        <translation>Не хватает памяти, чтобы прочитать %1 (размер в байтах: больше %2). Возьмите список слогов покороче или закройте другие программы и запустите команду снова.</translation>
    </message>
    <message>
        <source>%1 is not a text file: line %2 holds a NUL byte; give a list of one syllable a line, as plain text</source>
        <translation>%1 — не текстовый файл: в строке %2 есть байт NUL; нужен обычный текст, по одному слогу в строке</translation>
    </message>
    <message>
        <source>%1 is not %2 text, the encoding of this locale: line %3 is not.</source>
        <extracomment>%1 the list, %2 the locale&apos;s encoding (UTF-8, CP1251), %3 a line number.</extracomment>
        <translation>%1 — не текст в кодировке %2, кодировке текущей локали: строка %3 в ней не читается.</translation>
    </message>
    <message>
        <source>If it is in Windows Cyrillic (CP1251), convert it with: %1</source>
        <translation>Если он в кириллической кодировке Windows (CP1251), преобразуйте его командой: %1</translation>
    </message>
    <message>
        <source>It is UTF-8: run the program under a UTF-8 locale, or convert it with: %1</source>
        <translation>Он в UTF-8: запустите программу с локалью UTF-8 или преобразуйте его командой: %1</translation>
    </message>
    <message>
        <source>Convert it into %1 with: %2</source>
        <extracomment>%1 the locale&apos;s encoding, %2 a command; ITS-ENCODING in it stands for the list&apos;s own encoding.</extracomment>
        <translation>Преобразуйте его в %1 командой: %2</translation>
    </message>
    <message>
        <source>%1 is empty: put one syllable on each line, with no empty lines</source>
        <translation>%1 пуста: запишите по одному слогу в каждой строке, без пустых строк</translation>
    </message>
    <message>
        <source>%1 holds a blank: put one syllable on each line, with no blanks or tabs in it or around it</source>
        <translation>%1 содержит пробел: запишите по одному слогу в каждой строке, без пробелов и табуляций внутри и по краям</translation>
    </message>
    <message>
        <source>%1 holds a tab: put one syllable on each line, with no blanks or tabs in it or around it</source>
        <translation>%1 содержит табуляцию: запишите по одному слогу в каждой строке, без пробелов и табуляций внутри и по краям</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>стандартный ввод</translation>
    </message>
    <message>
        <source>%1 is UTF-8 text (it begins with a UTF-8 byte-order mark), not %2, the encoding of this locale: run the program under a UTF-8 locale, or convert it with: %3</source>
        <translation>%1 — текст в UTF-8 (он начинается с метки порядка байтов UTF-8), а не в %2, кодировке текущей локали: запустите программу с локалью UTF-8 или преобразуйте его командой: %3</translation>
    </message>
    <message>
        <source>%1 is empty: put one syllable on each line</source>
        <translation>%1 пуст: запишите по одному слогу в каждой строке</translation>
    </message>
    <message>
        <source>If it is in Windows Cyrillic (CP1251), convert it with iconv -f CP1251 -t UTF-8, and press LoadDic again.</source>
        <translation>Если файл в кириллической кодировке Windows (CP1251), преобразуйте его командой iconv -f CP1251 -t UTF-8 и снова нажмите LoadDic.</translation>
    </message>
    <message>
        <source>Convert it into %1 with iconv, and press LoadDic again.</source>
        <translation>Преобразуйте файл в %1 командой iconv и снова нажмите LoadDic.</translation>
    </message>
    <message>
        <source>It is not %1 text, the encoding of this locale: line %2 is not.</source>
        <translation>Это не текст в кодировке %1, кодировке текущей локали: строка %2 в ней не читается.</translation>
    </message>
    <message>
        <source>A line of the syllable list is much longer than a syllable: put one syllable on each line and load the list again (LoadDic).</source>
        <translation>Одна из строк списка слогов намного длиннее слога: запишите по одному слогу в каждой строке и загрузите список заново (LoadDic).</translation>
    </message>
    <message>
        <source>A line of the syllable list &quot;%1&quot; is much longer than a syllable: put one syllable on each line and load the list again (LoadDic).</source>
        <translation>Одна из строк списка слогов «%1» намного длиннее слога: запишите по одному слогу в каждой строке и загрузите список заново (LoadDic).</translation>
    </message>
    <message>
        <source>Too many lines for one list</source>
        <translation>Слишком много строк для одного списка</translation>
    </message>
    <message>
        <source>Not enough memory to read file &quot;%1&quot; (%2 bytes). Use a shorter syllable list, or close other programs and press LoadDic again.</source>
        <extracomment>%1 the file, %2 its size in bytes.</extracomment>
        <translation>Не хватает памяти, чтобы прочитать файл «%1» (размер в байтах: %2). Возьмите список слогов покороче или закройте другие программы и снова нажмите LoadDic.</translation>
    </message>
    <message>
        <source>A line of the syllable list is much longer than a syllable: put one syllable on each line.</source>
        <translation>Одна из строк списка слогов намного длиннее слога: запишите по одному слогу в каждой строке.</translation>
    </message>
    <message>
        <source>A line of the syllable list &quot;%1&quot; is much longer than a syllable: put one syllable on each line.</source>
        <translation>Одна из строк списка слогов «%1» намного длиннее слога: запишите по одному слогу в каждой строке.</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).</source>
        <translation>дисплей не найден (не задана ни переменная DISPLAY, ни WAYLAND_DISPLAY).</translation>
    </message>
    <message>
        <source>cannot open the display (%1).</source>
        <translation>не удалось открыть дисплей (%1).</translation>
    </message>
    <message>
        <source>Start it from a desktop session, or under a virtual display such as xvfb-run.</source>
        <translation>Запустите программу из сеанса рабочего стола или на виртуальном дисплее, например через xvfb-run.</translation>
    </message>
    <message>
        <source>cannot open the display (%1): there is no X server, and Qt&apos;s Wayland plugin is not installed.</source>
        <translation>не удалось открыть дисплей (%1): X-сервера нет, а модуль Wayland для Qt не установлен.</translation>
    </message>
    <message>
        <source>Install the package qt6-wayland and start Project1 again.</source>
        <translation>Установите пакет qt6-wayland и снова запустите Project1.</translation>
    </message>
</context>
<context>
    <name>Words</name>
    <message>
        <source>no folders</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>No spelling dictionary for the language &quot;%1&quot; is installed (looked in %2); give the path to its .dic file with --dictionary</source>
        <translation>Не установлен орфографический словарь для языка «%1» (просмотренные папки: %2); укажите путь к его файлу .dic в параметре --dictionary</translation>
    </message>
    <message>
        <source>No spelling dictionary for the language &quot;%1&quot; is installed (looked in %2); install the package %3</source>
        <extracomment>%1 a language (&quot;ru&quot;) or a dictionary&apos;s name, %2 the folders looked in, %3 a Debian package.</extracomment>
        <translation>Не установлен орфографический словарь для языка «%1» (просмотренные папки: %2); установите пакет %3</translation>
    </message>
    <message>
        <source>No spelling dictionary &quot;%1&quot; is installed (looked in %2); give the path to its .dic file with --dictionary</source>
        <translation>Орфографический словарь «%1» не установлен (просмотренные папки: %2); укажите путь к его файлу .dic в параметре --dictionary</translation>
    </message>
    <message>
        <source>No spelling dictionary &quot;%1&quot; is installed (looked in %2); install the package %3</source>
        <translation>Орфографический словарь «%1» не установлен (просмотренные папки: %2); установите пакет %3</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a Hunspell dictionary: its first line is not the count of its words</source>
        <translation>Файл «%1» — не словарь Hunspell: его первая строка — не число слов в нём</translation>
    </message>
    <message>
        <source>The dictionary name is empty</source>
        <translation>Не указано имя словаря</translation>
    </message>
    <message>
        <source>The spelling dictionary &quot;%1&quot; is in the encoding %2, which this system cannot convert words to</source>
        <translation>Орфографический словарь «%1» записан в кодировке %2, в которую эта система не умеет преобразовывать слова</translation>
    </message>
    <message>
        <source>Words in the encoding %1 cannot be converted to %2, the encoding of the spelling dictionary &quot;%3&quot;</source>
        <translation>Слова в кодировке %1 нельзя преобразовать в %2, кодировку орфографического словаря «%3»</translation>
    </message>
    <message>
        <source>A word has %1 to %2 syllables, not %3</source>
        <translation>В слове может быть от %1 до %2 слогов, а не %3</translation>
    </message>
    <message>
        <source>The word is too long to speak (%1 bytes; at most %2 characters are spoken). %3</source>
        <extracomment>%1 bytes in the word, %2 the most characters spoken; %3 the sentence about the list&apos;s line.</extracomment>
        <translation>Слово слишком длинное, чтобы его произнести (размер в байтах: %1; произнести можно не более %2 символов). %3</translation>
    </message>
    <message>
        <source>The text of the Russian text box is too long to speak (%1 bytes; at most %2 characters are spoken). Put a shorter text in the box and press Start again.</source>
        <translation>Текст в поле для русского текста слишком длинный, чтобы его произнести (размер в байтах: %1; произнести можно не более %2 символов). Введите в поле текст покороче и снова нажмите Start.</translation>
    </message>
    <message>
        <source>The word is too long to speak (%1 bytes; at most %2 characters are spoken).</source>
        <translation>Слово слишком длинное, чтобы его произнести (размер в байтах: %1; произнести можно не более %2 символов).</translation>
    </message>
    <message>
        <source>Not enough memory for a word of %1 bytes. %2</source>
        <extracomment>%1 bytes in the word; %2 the sentence about the list&apos;s line.</extracomment>
        <translation>Не хватает памяти для слова (размер в байтах: %1). %2</translation>
    </message>
    <message>
        <source>The syllable list makes only %1 different words; %2 were asked for</source>
        <extracomment>%1 how many different words the list makes, %2 how many were asked for; %3 the words&apos; syllables.</extracomment>
        <translation>Разных слов этот список слогов позволяет составить только %1, а запрошено %2</translation>
    </message>
    <message>
        <source>The syllable list makes at most %1 different words; %2 were asked for</source>
        <translation>Разных слов этот список слогов позволяет составить не больше %1, а запрошено %2</translation>
    </message>
    <message>
        <source>The syllable list makes only %1 different words of 1 syllable; %2 were asked for</source>
        <translation>Разных слов из одного слога этот список позволяет составить только %1, а запрошено %2</translation>
    </message>
    <message>
        <source>The syllable list makes at most %1 different words of 1 syllable; %2 were asked for</source>
        <translation>Разных слов из одного слога этот список позволяет составить не больше %1, а запрошено %2</translation>
    </message>
    <message>
        <source>The syllable list makes only %1 different words of %3 syllables; %2 were asked for</source>
        <translation>Разных слов из %3 слогов этот список позволяет составить только %1, а запрошено %2</translation>
    </message>
    <message>
        <source>The syllable list makes at most %1 different words of %3 syllables; %2 were asked for</source>
        <translation>Разных слов из %3 слогов этот список позволяет составить не больше %1, а запрошено %2</translation>
    </message>
    <message>
        <source>Only %1 of the %2 words could be made: %3 draws in a row gave no word the set may hold</source>
        <translation>Составлено слов: %1 из %2. Попыток подряд, не давших ни одного слова, которое может войти в набор: %3</translation>
    </message>
    <message>
        <source>The syllable list is empty</source>
        <translation>Список слогов пуст</translation>
    </message>
    <message>
        <source>A set holds 1 to %1 words, not %2</source>
        <translation>В наборе может быть от 1 до %1 слов, а не %2</translation>
    </message>
    <message>
        <source>the voice names no language, so no spelling dictionary can be picked for --no-real-words; name one with --dictionary</source>
        <translation>у голоса не указан язык, поэтому для --no-real-words нельзя выбрать орфографический словарь; укажите его параметром --dictionary</translation>
    </message>
    <message>
        <source>The word &quot;%1&quot; has a letter the Russian rules do not know: &quot;%2&quot;</source>
        <translation>В слове «%1» есть буква, которой нет в правилах русского чтения: «%2»</translation>
    </message>
    <message>
        <source>The word &quot;%1&quot; has no vowel to carry the stress</source>
        <translation>В слове «%1» нет гласной, на которую могло бы пасть ударение</translation>
    </message>
    <message>
        <source>The word &quot;%1&quot; has %2 vowels: the stress cannot go on vowel %3</source>
        <translation>Число гласных в слове «%1» — %2: ударение не может пасть на гласную %3</translation>
    </message>
    <message>
        <source>The stress cannot go on syllable %1: the words have %2 syllables</source>
        <translation>Ударение не может пасть на слог %1: число слогов в словах — %2</translation>
    </message>
    <message>
        <source>The stress is a syllable&apos;s number from 1, or first, last or random, not &quot;%1&quot;</source>
        <translation>Ударение задаётся номером слога от 1 или словами first, last или random, а не «%1»</translation>
    </message>
    <message>
        <source>The word &quot;%1&quot; has fewer than %2 vowels to carry the stress</source>
        <translation>В слове «%1» меньше %2 гласных, чтобы нести ударение</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; has a tab on line %2: a plain list holds one word a line, and a table of words (a set&apos;s words.tsv) starts with a header naming a column &quot;word&quot;</source>
        <extracomment>%1 the list, %2 a line number. &quot;word&quot; is the column&apos;s name in words.tsv: keep it as it is.</extracomment>
        <translation>В списке слов «%1» в строке %2 есть табуляция: в обычном списке по одному слову в строке, а таблица слов (words.tsv набора) начинается с заголовка, в котором есть столбец «word»</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; has no &quot;word&quot; column on line %2</source>
        <extracomment>%1 the list (a set&apos;s words.tsv), %2 a line number. &quot;word&quot; is the column&apos;s name: keep it as it is.</extracomment>
        <translation>В списке слов «%1» в строке %2 нет столбца «word»</translation>
    </message>
    <message>
        <source>Not enough memory to read %1 (%2 bytes). Close other programs and run it again.</source>
        <translation>Не хватает памяти, чтобы прочитать %1 (размер в байтах: %2). Закройте другие программы и запустите команду снова.</translation>
    </message>
    <message>
        <source>Not enough memory to read %1 (more than %2 bytes). Close other programs and run it again.</source>
        <translation>Не хватает памяти, чтобы прочитать %1 (размер в байтах: больше %2). Закройте другие программы и запустите команду снова.</translation>
    </message>
    <message>
        <source>%1 is not a text file: line %2 holds a NUL byte; give a list of one word a line, as plain text</source>
        <translation>%1 — не текстовый файл: в строке %2 есть байт NUL; нужен обычный текст, по одному слову в строке</translation>
    </message>
    <message>
        <source>the word list &quot;%1&quot;</source>
        <translation>список слов «%1»</translation>
    </message>
    <message>
        <source>line %1 of the word list &quot;%2&quot;</source>
        <extracomment>%1 a line number, %2 the list&apos;s path.</extracomment>
        <translation>строка %1 списка слов «%2»</translation>
    </message>
</context>
</TS>
