/*
 * Searches one document's page texts: belgedeAra finds the matches and the first page that meets
 * every term, and belgeMetniOku reads a document's state and pages from the index and searches
 * them. The *Isi functions wrap these as background jobs, each with its own database connection
 * built from a key text copied on the calling thread. BelgeIciArama keeps the text read, the
 * result and a current match index that sonraki and onceki walk in a circle, recording in m_dondu
 * when the walk wrapped so durumMetni can report it. metinAyarla and sonucAyarla reset the current
 * match to -1, and sayfadan places it.
 */
#include "belgeiciarama.h"

#include "archive/arsivblob.h"
#include "archive/arsivhatasi.h"
#include "archive/arsivislemleri.h"
#include "session/oturum.h"

#include <algorithm>
#include <utility>

namespace kvz {

using namespace dizin;

BelgeAramaSonucu belgedeAra(const QVector<SayfaMetni> &sayfalar, const AramaIfadesi &ifade)
{
    BelgeAramaSonucu s;
    s.eslesmeler = belgedeBul(sayfalar, ifade);
    if (s.eslesmeler.isEmpty())
        return s;
    // Only the pages with a match may hold every term: the terms each matched word
    // meets, page by page, until a page has met them all.
    const quint64 hepsi = (quint64(1) << ifade.terimler.size()) - 1;
    int sayfa = 0;
    quint64 bulunan = 0;
    for (const BelgeIciEslesme &e : std::as_const(s.eslesmeler)) {
        // bulunan restarts when the page changes, so only consecutive matches on one page add up.
        if (e.sayfa != sayfa) {
            sayfa = e.sayfa;
            bulunan = 0;
        }
        // sayfa is 1-based and kelime indexes that page's words; every term of the matched word is
        // tested against every term of the expression.
        for (const Terim &t : terimler(sayfalar[e.sayfa - 1].kelimeler[e.kelime].metin))
            for (qsizetype i = 0; i < ifade.terimler.size(); ++i)
                if (eslesir(t, ifade.terimler[i]))
                    bulunan |= quint64(1) << i;
        if (bulunan == hepsi) {
            s.ilkTamSayfa = e.sayfa;
            return s;
        }
    }
    // No page met every term, so the first page with a match stands in.
    s.ilkTamSayfa = s.eslesmeler.first().sayfa;
    return s;
}

BelgeMetni belgeMetniOku(QSqlDatabase db, qlonglong belge, const DizinAnahtari &anahtar, const AramaIfadesi &ifade)
{
    BelgeMetni m;
    m.belge = belge;
    try {
        m.durum = tablo::durum(db, belge);
        // Pages are read only for an indexed document; in other states sayfalar stays empty and
        // durumMetni reports the state.
        if (m.durum == BelgeDurumu::Dizinlendi)
            m.sayfalar = tablo::belgeMetni(db, belge, anahtar);
    } catch (const ArsivHatasi &h) {
        m.hata = h.mesaj();
    } catch (const VeritabaniHatasi &h) {
        m.hata = belgeMetniOkunamadiMetni + u'\n' + veritabaniHataMetni(h);
    }
    // On any error the pages are dropped, so nothing partly read is searched or kept.
    if (!m.hata.isEmpty())
        m.sayfalar.clear();
    else if (m.okundu() && !ifade.bos())
        m.sonuc = belgedeAra(m.sayfalar, ifade);
    return m;
}

namespace {

// belgeMetniOku on a connection of the calling thread's own.
BelgeMetni kendiBaglantisiyla(qlonglong belge, const QString &anahtarMetni, const AramaIfadesi &ifade)
{
    const DizinAnahtari anahtar(anahtarMetni);
    BelgeMetni m;
    try {
        arsivBaglantisiyla([&](QSqlDatabase db) { m = belgeMetniOku(db, belge, anahtar, ifade); });
    } catch (const VeritabaniHatasi &h) {
        // The connection itself could not be opened.
        m = {};
        m.belge = belge;
        m.hata = belgeMetniOkunamadiMetni + u'\n' + veritabaniHataMetni(h);
    }
    return m;
}

} // namespace

ArsivIsi::Is belgeMetniIsi(qlonglong belge, const AramaIfadesi &ifade)
{
    // The key text is read here, on the calling thread, and copied into the job, which builds its
    // DizinAnahtari from it.
    const QString anahtarMetni = arsivAnahtarMetni();
    return [belge, ifade, anahtarMetni](IsDenetimi &d) -> QVariant {
        BelgeMetni m = kendiBaglantisiyla(belge, anahtarMetni, ifade);
        d.iptalseDur();
        return QVariant::fromValue(m);
    };
}

ArsivIsi::Is metniyleAc(ArsivIsi::Is acma, qlonglong belge, const AramaIfadesi &ifade)
{
    const QString anahtarMetni = arsivAnahtarMetni();
    return [acma = std::move(acma), belge, ifade, anahtarMetni](IsDenetimi &d) -> QVariant {
        // The opening job's own result is discarded; this job yields the text read after it.
        acma(d);
        return QVariant::fromValue(kendiBaglantisiyla(belge, anahtarMetni, ifade));
    };
}

ArsivIsi::Is kayittaAraIsi(const ArsivSahibi &sahip, const AramaIfadesi &ifade)
{
    const QString anahtarMetni = arsivAnahtarMetni();
    return [sahip, ifade, anahtarMetni](IsDenetimi &d) -> QVariant {
        // The record's documents alone, ranked as the whole archive's search ranks them.
        const BelgeSahibi kayit{sahip.digitalid.toLongLong(), sahip.digitalyer, sahip.digitaltip};
        QVector<BelgeEslesmesi> l;
        arsivBaglantisiyla([&](QSqlDatabase db) { l = belgeAra(db, ifade, DizinAnahtari(anahtarMetni), kayit); });
        d.iptalseDur();
        // Only the first entry of the list is returned; an empty list gives a default
        // BelgeEslesmesi.
        return QVariant::fromValue(l.isEmpty() ? BelgeEslesmesi{} : l.first());
    };
}

ArsivIsi::Is belgeAramaIsi(const QVector<SayfaMetni> &sayfalar, const AramaIfadesi &ifade)
{
    // The pages are captured by value, so the job does not depend on the caller's vector, which
    // metinAyarla may replace meanwhile.
    return [sayfalar, ifade](IsDenetimi &d) -> QVariant {
        BelgeAramaSonucu s = belgedeAra(sayfalar, ifade);
        d.iptalseDur();
        return QVariant::fromValue(s);
    };
}

// The total word count over all pages, which the bar compares with yerindeAramaSiniri.
qsizetype kelimeSayisi(const QVector<SayfaMetni> &sayfalar)
{
    qsizetype n = 0;
    for (const SayfaMetni &s : sayfalar)
        n += s.kelimeler.size();
    return n;
}

// ---- the search of the open document ----

void BelgeIciArama::metinAyarla(BelgeMetni metin)
{
    m_metin = std::move(metin);
    // A new text invalidates any earlier result and current match.
    m_sonuc = {};
    m_arandi = false;
    m_gecerli = -1;
    m_dondu = 0;
}

void BelgeIciArama::bosalt()
{
    metinAyarla({});
}

void BelgeIciArama::ara(const AramaIfadesi &ifade)
{
    // An unread text still counts as searched with an empty result, so durumMetni reports the
    // document's state.
    sonucAyarla(m_metin.okundu() ? belgedeAra(m_metin.sayfalar, ifade) : BelgeAramaSonucu{});
}

void BelgeIciArama::sonucAyarla(BelgeAramaSonucu sonuc)
{
    m_sonuc = std::move(sonuc);
    m_arandi = true;
    m_gecerli = -1;
    m_dondu = 0;
}

bool BelgeIciArama::sayfadan(int sayfa)
{
    m_dondu = 0;
    const QVector<BelgeIciEslesme> &l = m_sonuc.eslesmeler;
    if (l.isEmpty())
        return false;
    // For matches on pages 2, 2 and 5 with sayfa 4, the current index becomes 2; with sayfa 7 no
    // match qualifies, so it stays 0, the first match.
    m_gecerli = 0;
    for (int i = 0; i < l.size(); ++i)
        if (l[i].sayfa >= sayfa) {
            m_gecerli = i;
            break;
        }
    return true;
}

bool BelgeIciArama::sonraki()
{
    const qsizetype n = m_sonuc.eslesmeler.size();
    if (n == 0)
        return false;
    // For n = 3, index 2 becomes 0 with m_dondu 1; from -1 it becomes 0 with no wrap noted.
    m_dondu = m_gecerli >= 0 && m_gecerli + 1 >= n ? 1 : 0;
    m_gecerli = m_gecerli < 0 ? 0 : int((m_gecerli + 1) % n);
    return true;
}

bool BelgeIciArama::onceki()
{
    const qsizetype n = m_sonuc.eslesmeler.size();
    if (n == 0)
        return false;
    // From -1 the index goes to n-1 without a wrap note; from 0 it goes to n-1 with m_dondu -1.
    m_dondu = m_gecerli == 0 ? -1 : 0;
    m_gecerli = m_gecerli <= 0 ? int(n - 1) : m_gecerli - 1;
    return true;
}

QHash<int, QVector<QRect>> BelgeIciArama::vurgular() const
{
    QHash<int, QVector<QRect>> h;
    // Boxes are grouped by page for the viewer's marks.
    for (const BelgeIciEslesme &e : m_sonuc.eslesmeler)
        h[e.sayfa] << e.kutu;
    return h;
}

QString BelgeIciArama::durumMetni() const
{
    // The checks run in order: error, not yet searched (empty), document state, no matches.
    if (!m_metin.hata.isEmpty())
        return m_metin.hata;
    if (!m_arandi)
        return {};
    if (m_metin.durum == BelgeDurumu::Yok)
        return belgeDizinlenmediMetni;
    if (m_metin.durum == BelgeDurumu::Acilamadi)
        return belgeDizinlenemediMetni;
    if (m_sonuc.eslesmeler.isEmpty()) {
        // No page read: the words are not known to be missing, the text is.
        const bool hicOkunmadi = !m_metin.sayfalar.isEmpty()
                                 && std::all_of(m_metin.sayfalar.cbegin(), m_metin.sayfalar.cend(),
                                                [](const SayfaMetni &s) { return s.okunamaz; });
        return hicOkunmadi ? belgeDizinlenemediMetni : bulunamadiMetni;
    }
    if (m_gecerli < 0)
        return QStringLiteral("%1 Sonuç").arg(m_sonuc.eslesmeler.size());
    // Shown 1-based: index 2 of 12 matches reads "3 / 12".
    const QString sayac = QStringLiteral("%1 / %2").arg(m_gecerli + 1).arg(m_sonuc.eslesmeler.size());
    if (m_dondu > 0)
        return sayac + QStringLiteral("  (Başa Dönüldü)");
    if (m_dondu < 0)
        return sayac + QStringLiteral("  (Sona Dönüldü)");
    return sayac;
}

} // namespace kvz
