<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Recording</name>
    <message>
        <source>Cannot make the folder &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the folder &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot lock the folder &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot record into the folder &quot;%1&quot;: another run of Project1 (process %2) is recording a set into it; wait until it has finished, or record into another folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot record into the folder &quot;%1&quot;: another run of Project1 is recording a set into it; wait until it has finished, or record into another folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot replace &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot put the recording &quot;%1&quot; in place: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot put the TextGrid &quot;%1&quot; in place: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write into the folder &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A recording needs a sample rate above 0, not %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The silence at each end must be from 0 to %1 ms, not %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of memory while measuring the loudness of a recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The word &quot;%1&quot; has no loudness to bring to --loudness: it is silent or shorter than the 400 ms a loudness measure needs; lengthen the files with --pad, or use --peak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The word &quot;%1&quot; is silent: it has no peak to bring to --peak; give it a --volume above 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2: the word &quot;%3&quot; (number %4) would clip at %2 %5; the highest target this set takes is %6 %5, so no file was written</source>
        <extracomment>%1 the option (--loudness, --peak) and %2 its value, %3 the word and %4 its number in the set, %5 the unit (LUFS, dBFS), %6 the highest value the whole set takes.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save the recording file &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the speech for it could not be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the recording file &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the recording file &quot;%1&quot;: %2. Recordings are written to the working folder; start the program in a folder you can write to.</source>
        <extracomment>%1 the file, %2 the system&apos;s reason.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the recording file &quot;%1&quot;: %2. Record into a folder you can write to, with room for the recordings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <source>Not enough memory for speech</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The speech engine failed unexpectedly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>espeak-ng could not be started again with phoneme events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>espeak-ng&apos;s state cannot be found in memory, so words cannot be spoken independently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>espeak-ng&apos;s state changed in a way that cannot be undone; the word must be spoken in a new process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sound server stopped answering: no reply for %1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sound device stopped playing: nothing was played for %1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The speech engine espeak-ng cannot read its data in &quot;%1&quot;: %2. The data comes with the package %3: install it (sudo apt install %3) and try again.</source>
        <extracomment>%1 a folder, %2 espeak-ng&apos;s reason, %3 the Debian package of espeak-ng&apos;s data.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound server answered but would not play the word: %1. Check the sound output in the desktop&apos;s sound settings (a device that is missing, off or taken by another program) and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound server stopped playing the word: %1. Check that the sound server is still running (every desktop session runs one) and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The word could not be played: %1. Check the sound output in the desktop&apos;s sound settings (a device that is off, suspended or taken by another program) and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound server answered: %1. Speech needs a PulseAudio or PipeWire sound server, which every desktop session runs: start it and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The voice &quot;%1&quot; cannot be used: %2. Choose another voice in the list, or reinstall the package %3.</source>
        <extracomment>%1 the voice&apos;s name, %2 espeak-ng&apos;s reason, %3 the Debian package of espeak-ng&apos;s data.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The voice &quot;%1&quot; (%2) cannot be used: %3. Choose another voice in the list, or reinstall the package %4.</source>
        <extracomment>%1 the voice&apos;s name, %2 its espeak-ng identifier, %3 espeak-ng&apos;s reason, %4 the Debian package.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No espeak-ng voices are installed: install the package espeak-ng-data and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text is too long to speak: %1 characters, at most %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyllableList</name>
    <message>
        <source>the syllable list on standard input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the syllable list &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1 of the syllable list on standard input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1 of the syllable list &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, in the pipe before the program</source>
        <extracomment>%1 is a command (iconv ...) to put into a shell pipe before Project1.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory to read %1 (%2 bytes). Use a shorter syllable list, or close other programs and run it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory to read %1 (more than %2 bytes). Use a shorter syllable list, or close other programs and run it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a text file: line %2 holds a NUL byte; give a list of one syllable a line, as plain text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not %2 text, the encoding of this locale: line %3 is not.</source>
        <extracomment>%1 the list, %2 the locale&apos;s encoding (UTF-8, CP1251), %3 a line number.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If it is in Windows Cyrillic (CP1251), convert it with: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is UTF-8: run the program under a UTF-8 locale, or convert it with: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert it into %1 with: %2</source>
        <extracomment>%1 the locale&apos;s encoding, %2 a command; ITS-ENCODING in it stands for the list&apos;s own encoding.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is empty: put one syllable on each line, with no empty lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds a blank: put one syllable on each line, with no blanks or tabs in it or around it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds a tab: put one syllable on each line, with no blanks or tabs in it or around it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>standard input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is UTF-8 text (it begins with a UTF-8 byte-order mark), not %2, the encoding of this locale: run the program under a UTF-8 locale, or convert it with: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is empty: put one syllable on each line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If it is in Windows Cyrillic (CP1251), convert it with iconv -f CP1251 -t UTF-8, and press LoadDic again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert it into %1 with iconv, and press LoadDic again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not %1 text, the encoding of this locale: line %2 is not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A line of the syllable list is much longer than a syllable: put one syllable on each line and load the list again (LoadDic).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A line of the syllable list &quot;%1&quot; is much longer than a syllable: put one syllable on each line and load the list again (LoadDic).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Words</name>
    <message>
        <source>The word list &quot;%1&quot; is too large for memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; is not UTF-8 text: line %2 is not</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No spelling dictionary for the language &quot;%1&quot; is installed (looked in %2); give the path to its .dic file with --dictionary</source>
        <extracomment>%1 a language (&quot;ru&quot;) or a dictionary&apos;s name, %2 the folders looked in, %3 a Debian package.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No spelling dictionary for the language &quot;%1&quot; is installed (looked in %2); install the package %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No spelling dictionary &quot;%1&quot; is installed (looked in %2); give the path to its .dic file with --dictionary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No spelling dictionary &quot;%1&quot; is installed (looked in %2); install the package %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a Hunspell dictionary: its first line is not the count of its words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The dictionary name is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The spelling dictionary &quot;%1&quot; is in the encoding %2, which this system cannot convert words to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words in the encoding %1 cannot be converted to %2, the encoding of the spelling dictionary &quot;%3&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A word has %1 to %2 syllables, not %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The word is too long to speak (%1 bytes; at most %2 characters are spoken). %3</source>
        <extracomment>%1 bytes in the word, %2 the most characters spoken; %3 the sentence about the list&apos;s line.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text of the Russian text box is too long to speak (%1 bytes; at most %2 characters are spoken). Put a shorter text in the box and press Start again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The word is too long to speak (%1 bytes; at most %2 characters are spoken).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory for a word of %1 bytes. %2</source>
        <extracomment>%1 bytes in the word; %2 the sentence about the list&apos;s line.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The syllable list makes only %1 different words; %2 were asked for</source>
        <extracomment>%1 how many different words the list makes, %2 how many were asked for; %3 the words&apos; syllables.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The syllable list makes at most %1 different words; %2 were asked for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The syllable list makes only %1 different words of 1 syllable; %2 were asked for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The syllable list makes at most %1 different words of 1 syllable; %2 were asked for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The syllable list makes only %1 different words of %3 syllables; %2 were asked for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The syllable list makes at most %1 different words of %3 syllables; %2 were asked for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only %1 of the %2 words could be made: %3 draws in a row gave no word the set may hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The syllable list is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A set holds 1 to %1 words, not %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
