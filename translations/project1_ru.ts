<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
</context>
<context>
    <name>Words</name>
    <message>
        <source>The word list &quot;%1&quot; is too large for memory</source>
        <translation>Список слов «%1» слишком велик и не помещается в памяти</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; is not UTF-8 text: line %2 is not</source>
        <translation>Список слов «%1» — не текст в UTF-8: строка %2 в этой кодировке не читается</translation>
    </message>
    <message>
        <source>no folders</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>No spelling dictionary for the language &quot;%1&quot; is installed (looked in %2); give the path to its .dic file with --dictionary</source>
        <extracomment>%1 a language (&quot;ru&quot;) or a dictionary&apos;s name, %2 the folders looked in, %3 a Debian package.</extracomment>
        <translation>Не установлен орфографический словарь для языка «%1» (просмотренные папки: %2); укажите путь к его файлу .dic в параметре --dictionary</translation>
    </message>
    <message>
        <source>No spelling dictionary for the language &quot;%1&quot; is installed (looked in %2); install the package %3</source>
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
</context>
</TS>
