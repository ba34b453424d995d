// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/RussianPhonemes.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiText.h"
#include "platform/Exceptions.h"
#include "platform/Translations.h"

namespace words {

namespace {

using Letters = std::u16string;

// Turns a Russian word into espeak-ng phoneme names in passes over its letters. The word is first
// converted to checked lower-case UTF-16, and later lookups rely on that check. Consonants then
// settles the voicing, place and softness of each consonant from right to left. PhonemeWriter
// walks forward, naming consonants from that table and vowels from their distance to the stress
// and from what stands before them. It carries the vowel count and the last context from letter to
// letter, so letters must be written in word order.
bool IsOneOf(char16_t letter, std::u16string_view set) { return set.find(letter) != std::u16string_view::npos; }
bool IsVowel(char16_t letter) { return IsOneOf(letter, u"аеёиоуыэюя"); }
bool IsSign(char16_t letter) { return letter == u'ь' || letter == u'ъ'; }
// й counts as a consonant, so it is never numbered as a vowel for the stress.
bool IsConsonant(char16_t letter) { return !IsVowel(letter) && !IsSign(letter); }
bool IsObstruent(char16_t letter) { return IsOneOf(letter, u"бпвфгкдтзсжшхцчщ"); }
bool IsVoiced(char16_t letter) { return IsOneOf(letter, u"бвгдзж"); }

// The voiced and voiceless of each pair, at the same place.
constexpr std::u16string_view kVoicedOfPair = u"бвгдзж";
constexpr std::u16string_view kVoicelessOfPair = u"пфктсш";

// Partners share an index in the two strings, so both must keep the same order and length. A
// letter without a partner, such as х, ц, ч or щ, comes back unchanged, as does one that already
// has the voicing asked for.
char16_t WithVoicing(char16_t letter, bool voiced) {
    const std::u16string_view from = voiced ? kVoicelessOfPair : kVoicedOfPair;
    const std::u16string_view to = voiced ? kVoicedOfPair : kVoicelessOfPair;
    const size_t at = from.find(letter);
    return at == std::u16string_view::npos ? letter : to[at];
}

// The word in lower-case Cyrillic, each letter checked.
Letters RussianLetters(std::string_view word) {
    Letters letters = platform::AnsiToWide(word);
    for (char16_t& letter : letters) {
        if (letter >= u'А' && letter <= u'Я') letter = static_cast<char16_t>(letter + (u'а' - u'А'));
        // Ё lies outside the А to Я range, so the shift above misses it.
        if (letter == u'Ё') letter = u'ё';
        if ((letter < u'а' || letter > u'я') && letter != u'ё')
            throw platform::Exception(
                platform::Fill(platform::Tr("Words", "The word \"%1\" has a letter the Russian rules do not know: \"%2\""),
                               {word, platform::WideToAnsi(std::u16string_view(&letter, 1))}));
    }
    return letters;
}

// How a consonant sounds once its neighbours have had their say: the letter
// it is said as (voicing and place assimilated) and whether it is soft.
struct Consonant {
    char16_t sound = 0;
    bool soft = false;
};

bool SoftOnItsOwn(const Letters& letters, size_t at) {
    const char16_t letter = letters[at];
    if (IsOneOf(letter, u"жшц")) return false;
    if (IsOneOf(letter, u"чщй")) return true;
    return at + 1 < letters.size() && IsOneOf(letters[at + 1], u"еёиюяь");
}

// A consonant softened by the soft one after it: dentals before dentals, м
// before labials.
bool SoftenedByNext(char16_t letter, char16_t next, bool nextSoft) {
    if (!nextSoft) return false;
    if (IsOneOf(letter, u"сзт")) return IsOneOf(next, u"тдсзн");
    if (letter == u'д') return IsOneOf(next, u"тдсз");
    if (letter == u'м') return IsOneOf(next, u"бпвф");
    return false;
}

// The sound after `at` that decides its voicing: none at the end of the word
// (ь and ъ are passed over), else the next letter's.
size_t NextSoundAt(const Letters& letters, size_t at) {
    size_t next = at + 1;
    while (next < letters.size() && IsSign(letters[next])) ++next;
    return next;
}

// Goes from the last letter to the first because each consonant depends on the finished result of
// the one after it. In поезд the final д becomes т, and з then sees that т and becomes с; a
// forward pass would read a sound still at 0. Slots of vowels and signs keep sound 0.
std::vector<Consonant> Consonants(const Letters& letters) {
    std::vector<Consonant> consonants(letters.size());
    for (size_t at = letters.size(); at-- > 0;) {
        if (!IsConsonant(letters[at])) continue;
        Consonant& consonant = consonants[at];
        consonant.sound = letters[at];
        consonant.soft = SoftOnItsOwn(letters, at);
        if (at + 1 < letters.size() && IsConsonant(letters[at + 1]))
            consonant.soft = consonant.soft || SoftenedByNext(letters[at], letters[at + 1], consonants[at + 1].soft);
        if (!IsObstruent(consonant.sound)) continue;
        // Voicing looks past a sign, though softness above looks at the adjacent letter. In
        // просьба the ь makes с soft, and the б beyond it makes it з, giving "z;".
        const size_t next = NextSoundAt(letters, at);
        if (next == letters.size()) {
            consonant.sound = WithVoicing(consonant.sound, false);
        } else if (IsObstruent(letters[next]) && letters[next] != u'в') {
            const char16_t nextSound = consonants[next].sound;
            consonant.sound = WithVoicing(consonant.sound, IsVoiced(nextSound));
            // Compares with the neighbour's settled sound, not its letter. In сшить the с becomes
            // ш, so the writer names two ш.
            if (IsOneOf(consonant.sound, u"сз") && IsOneOf(nextSound, u"шж")) consonant.sound = nextSound;
        }
    }
    return consonants;
}

// The letters and names are matched by index. Those before х are the ones that can take ';', so a
// new entry has to go on the correct side of х. A sound outside the list would index past the
// names, which the letter check in RussianLetters rules out.
std::string ConsonantName(const Consonant& consonant) {
    static constexpr std::u16string_view kLetters = u"бвгдзклмнпрстфхжцчшщй";
    static constexpr const char* kNames[] = {"b", "v", "g", "d", "z", "k", "l", "m", "n", "p", "r",
                                             "s", "t", "f", "x", "Z", "ts", "tS;", "S", "S;", "j"};
    // Up to х a consonant has a soft form, written with espeak-ng's ';'
    // (х's soft form is its hard one in espeak-ng's Russian).
    const size_t at = kLetters.find(consonant.sound);
    std::string name = kNames[at];
    if (consonant.soft && at < kLetters.find(u'х')) name += ';';
    return name;
}

// What a vowel follows, which decides how it sounds.
enum class Before { WordStart, Vowel, Sign, Hard, Soft, HardSibilant, SoftSibilant };

Before KindOfConsonant(char16_t letter, bool soft) {
    if (IsOneOf(letter, u"жшц")) return Before::HardSibilant;
    if (IsOneOf(letter, u"чщ")) return Before::SoftSibilant;
    return soft ? Before::Soft : Before::Hard;
}

// Where a vowel stands: from the stress (0 stressed, -1 just before it) and
// whether it ends the word.
struct VowelPlace {
    int fromStress = 0;
    bool last = false;
};

// A vowel's phonemes, split where the stress mark goes.
struct VowelSound {
    // A glide goes here so that it precedes the stress mark: ель gives "j'el;".
    std::string before;
    std::string vowel;
};

// The tests run in order, and those past the third deal with vowels after the stress. In карандаш
// stressed on its last vowel, the three а are -2, -1 and 0 from it, giving "kVrand'AS".
std::string OpenVowel(VowelPlace place, Before before, bool iotated) {
    if (place.fromStress == 0) return "A";
    if (place.fromStress == -1 || before == Before::WordStart) return "a";
    if (place.fromStress < -1) return "V";
    if (!place.last || iotated || before == Before::SoftSibilant) return "V";
    return "a#";
}

std::string FrontVowel(VowelPlace place, Before before, bool stressedForm8) {
    const bool hard = before == Before::HardSibilant;
    if (place.fromStress == 0) return hard ? (stressedForm8 ? "o" : "E") : (stressedForm8 ? "8" : "e");
    if (hard) return "y";
    const bool noConsonant = before == Before::WordStart || before == Before::Vowel || before == Before::Sign;
    // An unstressed last е is "I" after a vowel or sign but "i" after a soft consonant: здание
    // ends in "jI", поле in "l;i".
    if (noConsonant && (before == Before::WordStart || place.last)) return "I";
    return "i";
}

std::string CloseFrontVowel(VowelPlace place, Before before) {
    const bool unstressedLast = place.last && place.fromStress > 0;
    if (before == Before::HardSibilant) return unstressedLast ? "I" : "y";
    if (before == Before::WordStart && place.fromStress != 0) return "I";
    return unstressedLast ? "I" : "i";
}

VowelSound VowelOf(char16_t letter, VowelPlace place, Before before) {
    const bool stressed = place.fromStress == 0;
    const bool noConsonant = before == Before::WordStart || before == Before::Vowel || before == Before::Sign;
    const std::string glide = noConsonant ? "j" : "";
    switch (letter) {
        case u'а': return {"", OpenVowel(place, before, false)};
        case u'я':
            // Here й and the vowel form one phoneme name, so the stress mark goes before the
            // whole: яма gives "'jama#". After a sign the glide stays separate, as in семья,
            // "s;im;j'A".
            if (before == Before::WordStart || before == Before::Vowel) return {"", "ja"};
            return {glide, OpenVowel(place, before, true)};
        case u'о': return {"", stressed ? "o" : "V"};
        case u'у': return {"", before == Before::SoftSibilant ? "u#" : "u"};
        case u'ю':
            if (before == Before::WordStart || before == Before::Vowel) return {"", "ju"};
            return {glide, "u\""};
        case u'ы': return {"", "y"};
        case u'э': return {"", stressed ? "E" : "E#"};
        case u'е': return {glide, FrontVowel(place, before, false)};
        case u'ё': return {glide, FrontVowel(place, before, true)};
        // Takes и, the one vowel without a case above. It gets й after a sign, as in чьи, but not
        // at the word's start or after a vowel.
        default: return {before == Before::Sign ? "j" : "", CloseFrontVowel(place, before)};
    }
}

// The phonemes of the word, one letter (or a merged pair) at a time.
class PhonemeWriter {
public:
    // Keeps a reference to the letters, so they must outlive the writer. Write is meant for one
    // call, since the vowel count, context and output are not reset.
    PhonemeWriter(const Letters& letters, int stressedVowel)
        : letters_(letters), consonants_(Consonants(letters)), stressedVowel_(stressedVowel) {}

    std::string Write() {
        for (size_t at = 0; at < letters_.size(); ++at) {
            const char16_t letter = letters_[at];
            if (IsVowel(letter)) {
                WriteVowel(at);
            } else if (IsSign(letter)) {
                // A sign writes nothing itself, as its softening is already in the consonant
                // table, but it makes a following е, ё, и, ю or я begin with й.
                before_ = Before::Sign;
            } else {
                // Adds the letters merged into this consonant, on top of the loop's own step.
                at += WriteConsonant(at);
            }
        }
        return out_;
    }

private:
    void WriteVowel(size_t at) {
        // Negative before the stressed vowel and positive after it, both counted in vowels.
        const VowelPlace place{vowel_ - stressedVowel_, at + 1 == letters_.size()};
        const VowelSound sound = VowelOf(letters_[at], place, before_);
        out_ += sound.before;
        if (place.fromStress == 0) out_ += '\'';
        out_ += sound.vowel;
        ++vowel_;
        before_ = Before::Vowel;
    }

    // Writes the consonant at `at`; the letters after it it took in with it.
    size_t WriteConsonant(size_t at) {
        const Consonant& consonant = consonants_[at];
        // The letter as written, while the tests below pair it with the assimilated sound. The 0
        // at the word's end matches none of the sets.
        const char16_t next = at + 1 < letters_.size() ? letters_[at + 1] : 0;
        before_ = KindOfConsonant(consonant.sound, consonant.soft);
        // Assimilation has already made the ж of мужчина a ш, which this test must accept too:
        // "muS;'ina#".
        if (IsOneOf(consonant.sound, u"сзжш") && next == u'ч') return Merged("S;", Before::SoftSibilant);
        // Writes nothing, as the щ that follows is written on its own turn and sets the context
        // again.
        if (IsOneOf(consonant.sound, u"сз") && next == u'щ') return 0;
        if (IsOneOf(consonant.sound, u"тд") && IsOneOf(next, u"шжщ")) {
            if (next == u'щ') return Merged("tS;", Before::SoftSibilant);
            // The settled voicing picks the affricate: in отжать the т has become д, so it is
            // "dZ".
            return Merged(consonant.sound == u'д' ? "dZ" : "tS", Before::HardSibilant);
        }
        // The с must follow directly; a ь between them, as in учиться, keeps the two sounds apart.
        if (IsOneOf(consonant.sound, u"тд") && next == u'с') return Merged("ts", Before::HardSibilant);
        if (consonant.sound == u'р' && (at == 0 || IsConsonant(letters_[at - 1]))) out_ += "@-";
        if (consonant.sound == u'н' && !consonant.soft && at + 1 == letters_.size()) {
            out_ += "n_";
        } else {
            out_ += ConsonantName(consonant);
        }
        return 0;
    }

    // Replaces the context set from the first consonant, since a following vowel hears the merged
    // sound. The 1 returned makes Write skip the second letter.
    size_t Merged(const char* name, Before before) {
        out_ += name;
        before_ = before;
        return 1;
    }

    const Letters& letters_;
    const std::vector<Consonant> consonants_;
    const int stressedVowel_;
    int vowel_ = 0;
    Before before_ = Before::WordStart;
    std::string out_;
};

int VowelCountOf(const Letters& letters) {
    int count = 0;
    for (char16_t letter : letters) count += IsVowel(letter) ? 1 : 0;
    return count;
}

}  // namespace

// Raises for an unknown letter as the conversion does; an empty word or one such as в gives 0.
int RussianVowelCount(std::string_view word) { return VowelCountOf(RussianLetters(word)); }

std::string RussianPhonemes(std::string_view word, int stressedVowel) {
    const Letters letters = RussianLetters(word);
    const int vowels = VowelCountOf(letters);
    // Comes before the range check, which would otherwise refuse every stress with a message about
    // 0 vowels.
    if (vowels == 0)
        throw platform::Exception(
            platform::Fill(platform::Tr("Words", "The word \"%1\" has no vowel to carry the stress"), {word}));
    if (stressedVowel < 0 || stressedVowel >= vowels)
        throw platform::Exception(platform::Fill(
            platform::Tr("Words", "The word \"%1\" has %2 vowels: the stress cannot go on vowel %3"),
            {word, vowels, stressedVowel + 1}));
    return PhonemeWriter(letters, stressedVowel).Write();
}

}  // namespace words
