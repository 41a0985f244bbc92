/*
 * Writes a list as an HTML table through a QSaveFile. Sayfa gathers UTF-8 text in pieces of about
 * 64 KiB and writes each full piece to the file. htmlYaz emits the head, a band row, a caption row
 * and one row per list row, in that order, escaping every text with htmlKacis. A failed write is
 * remembered in Sayfa and comes out at the final flush, where the save is cancelled.
 */
#include "htmlyazici.h"

#include "bantlar.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kvz {

namespace {

// Collects the page in pieces and hands each full piece to the file, so that only a
// small part of a long list is ever held as text.
class Sayfa {
public:
    // The 4 KiB reserved above the limit holds the text that pushes the piece past the limit,
    // before that piece is written out.
    explicit Sayfa(QSaveFile &dosya) : m_dosya(dosya) { m_parca.reserve(kapasite + 4096); }

    Sayfa &operator<<(QStringView s)
    {
        m_parca += s.toUtf8();
        // Only text pieces check the limit. C-string literals are just appended and go out with
        // the next full piece or the final bosalt().
        if (m_parca.size() >= kapasite)
            bosalt();
        return *this;
    }
    Sayfa &operator<<(const char *s)
    {
        m_parca += s;
        return *this;
    }
    Sayfa &operator<<(const QString &s) { return *this << QStringView(s); }

    bool bosalt()
    {
        // After the first short write m_ok stays false, so later pieces are dropped unwritten and
        // the failure shows up at the end. The buffer is cleared either way, so memory stays
        // bounded.
        if (m_ok && !m_parca.isEmpty())
            m_ok = m_dosya.write(m_parca) == m_parca.size();
        m_parca.clear();
        return m_ok;
    }

private:
    static constexpr qsizetype kapasite = 1 << 16;
    QSaveFile &m_dosya;
    QByteArray m_parca;
    bool m_ok = true;
};

} // namespace

QString htmlKacis(const QString &metin)
{
    QString k;
    k.reserve(metin.size());
    // Each of the five characters becomes an entity, so "a<b" becomes "a&lt;b". The apostrophe
    // gets a numeric reference, which also makes the text safe inside quoted attributes.
    for (QChar c : metin) {
        switch (c.unicode()) {
        case '&': k += QLatin1String("&amp;"); break;
        case '<': k += QLatin1String("&lt;"); break;
        case '>': k += QLatin1String("&gt;"); break;
        case '"': k += QLatin1String("&quot;"); break;
        case '\'': k += QLatin1String("&#39;"); break;
        default: k += c;
        }
    }
    return k;
}

bool htmlYaz(const ListeKaynagi &liste, const QString &yol, QString *hata)
{
    // QSaveFile writes beside the target, and only commit() replaces the target.
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly)) {
        if (hata)
            *hata = dosya.errorString();
        return false;
    }
    const int n = liste.sutunSayisi();
    Sayfa s(dosya);
    s << "<!DOCTYPE html>\n<html lang=\"tr\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
      << htmlKacis(QFileInfo(yol).completeBaseName()) << "</title>\n"
      << "<style>\n"
         "table { border-collapse: collapse; font-family: Arial, Helvetica, sans-serif; font-size: 10pt; }\n"
         "th, td { border: 1px solid #a0a0a0; padding: 2px 4px; text-align: left; vertical-align: top; "
         "white-space: pre-wrap; }\n"
         "th { background: #e4e4e4; }\n"
         "thead tr:first-child th { text-align: center; }\n"
         "</style>\n</head>\n<body>\n<table>\n<colgroup>";
    for (int c = 0; c < n; ++c)
        s << QStringLiteral("<col style=\"width: %1px\">").arg(qMax(0, liste.sutunGenisligi(c)));
    s << "</colgroup>\n<thead>\n<tr>";
    // A band over several columns spans them. A band over columns 2 to 4 has genislik() 3 and
    // gives colspan="3".
    for (const BantAraligi &b : bantAraliklari(liste)) {
        if (b.genislik() > 1)
            s << QStringLiteral("<th colspan=\"%1\">").arg(b.genislik());
        else
            s << "<th>";
        s << htmlKacis(b.baslik) << "</th>";
    }
    s << "</tr>\n<tr>";
    for (int c = 0; c < n; ++c)
        s << "<th>" << htmlKacis(liste.sutunBasligi(c)) << "</th>";
    s << "</tr>\n</thead>\n<tbody>\n";
    const qsizetype satirlar = liste.satirSayisi();
    for (qsizetype r = 0; r < satirlar; ++r) {
        s << "<tr>";
        for (int c = 0; c < n; ++c)
            s << "<td>" << htmlKacis(liste.hucre(r, c)) << "</td>";
        s << "</tr>\n";
    }
    s << "</tbody>\n</table>\n</body>\n</html>\n";
    // The last piece must reach the file before commit(). On either failure cancelWriting() drops
    // the partial file, so an existing file at `yol` keeps its content.
    if (!s.bosalt() || !dosya.commit()) {
        if (hata)
            *hata = dosya.errorString();
        dosya.cancelWriting();
        return false;
    }
    return true;
}

} // namespace kvz
