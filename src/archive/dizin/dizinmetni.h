#pragma once
// The words of the text index: how a word read on a page, or typed in a search, becomes
// the terms that are compared.
//
// - Normal form: Turkish lower case (İ → i, I → ı, the rest by Unicode), then ç ğ ı ö ş ü
//   â î û folded to c g i o s u a i u. "İSTANBUL", "istanbul" and a reader's "Istanbul"
//   all give "istanbul".
// - Tokens: the runs of letters and digits of a text ("Ankara'ya" gives "ankara" and
//   "ya"); runs of one character are left out.
// - Numbers written with separators: a piece of text between blanks made of digits and
//   the separators - . / , : (like "12345678-010.06.02-4567" or "03.11.2026", punctuation
//   around it aside) is a term as well, as written; so is one followed by a suffix after
//   an apostrophe ("14.03.2025'te" gives "14.03.2025" too).
// - Stem: Snowball's Turkish stemmer on the Turkish lower case word, then folded; none for
//   a token holding a digit, nor a stem of fewer than three letters.

#include <QString>
#include <QStringView>
#include <QVector>

namespace kvz::dizin {

// İ → i, I → ı, then every other letter to its lower case. The text is first brought to
// its composed form (NFC): a reader's "I" followed by a combining dot is "İ".
QString turkceKucuk(QStringView metin);
// ç ğ ı ö ş ü â î û (of a lower-case text) folded to c g i o s u a i u.
QString katla(QStringView kucuk);
// turkceKucuk, then katla.
QString normalBicim(QStringView metin);

// One term of a text: its normal form and its stem (folded); the stem is empty when it
// is the normal form itself or when there is none. `sayi`: a number written with
// separators, kept as written.
struct Terim {
    QString normal;
    QString kok;
    bool sayi = false;
    friend bool operator==(const Terim &, const Terim &) = default;
};

// Shortest stem kept: a shorter one stands for no word.
inline constexpr int enKisaKok = 3;
// Longest token indexed: longer runs are no words a page holds.
inline constexpr int enUzunBelirtec = 64;

// The terms of a text, in the order they stand (duplicates kept). `ekliSayi`: a number
// with a suffix after an apostrophe, or with a letter prefix and a hyphen before it
// ("E-12345678-010.06.02-4567"), gives its whole form too. A search's own text leaves it
// out: pages indexed before such numbers were kept whole hold only its runs, which every
// page with the number holds.
QVector<Terim> terimler(QStringView metin, bool ekliSayi = true);

// The stem of a Turkish lower-case word, as Snowball's Turkish stemmer gives it (not
// folded). One stemmer per thread, made on first use. Throws ArsivHatasi when the stemmer
// cannot be made.
QString turkceKok(const QString &kucuk);

// True when one of the forms of `a` (its normal form, its stem) is one of the forms of `b`:
// a word is found as it is written or by its stem.
bool eslesir(const Terim &a, const Terim &b);

} // namespace kvz::dizin
