#pragma once
// The secrets of the text index, both derived from the archive key text: the key of the
// word hashes and the key that encrypts what the reader found on each page.
//
// - Word hash: HMAC-SHA-256 of the term (UTF-8) under the hash key, its first 8 bytes
//   read as a signed big-endian 64-bit number. Without the key text the hash of a word
//   cannot be made, so the index does not tell which words it holds.
// - Page text: the page's words, boxes and confidences (and whether it was unreadable) in
//   a small binary form, encrypted with AES-256-GCM under the page key with a random
//   96-bit nonce for every page; the document's key and the page's number are
//   authenticated with it, so a page's text moved to another page does not open.
//
// The two keys are HMAC-SHA-256 of a fixed label under the key text. A key text changed
// later makes the index unreadable, as it makes the documents.

#include "sayfaokuma.h"

#include <QByteArray>
#include <QString>

namespace kvz::dizin {

class DizinAnahtari {
public:
    explicit DizinAnahtari(const QString &anahtarMetni);

    // The hash of one term (its normal form, its stem or a number as written).
    qint64 ozet(const QString &terim) const;

    // The stored form of a page's text, and back. `coz` throws ArsivHatasi when the bytes
    // are not a page text of this key, this document and this page.
    QByteArray sifrele(const SayfaMetni &metin, qint64 belge, int sayfa) const;
    SayfaMetni coz(const QByteArray &veri, qint64 belge, int sayfa) const;

private:
    QByteArray m_ozetAnahtari;
    QByteArray m_sifreAnahtari;
};

// The binary form of a page text before encryption, and back. `sayfaMetniAc` throws
// ArsivHatasi when the bytes are no such form.
QByteArray sayfaMetniPaketle(const SayfaMetni &metin);
SayfaMetni sayfaMetniAc(const QByteArray &veri);

// The message of a page text that does not open.
inline const QString dizinCozulemediMetni =
    QStringLiteral("Arşiv Metni Açılamadı. Dizin Bozuk Ya Da Başka Bir Anahtarla Kaydedilmiş Olabilir...");

} // namespace kvz::dizin
