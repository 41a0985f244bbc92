#pragma once
// The database session: the main connection to the register database, the archive
// connection, the logged-in user and rights. Every statement carries its values as
// bound parameters.

#include "ayarlar.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

class QSqlQuery;

namespace kvz {

// Names of the two connections.
inline constexpr const char *anabaglanti = "anabaglanti";
inline constexpr const char *arsivbaglanti = "arsivbaglanti";

// A failing statement or connection. `sunucuKodu` is the server's (or the client
// library's) error number, 0 when unknown. `kullaniciMetni`, when set, is the message
// the user sees for it.
class VeritabaniHatasi : public std::runtime_error {
public:
    VeritabaniHatasi(const QString &mesaj, int sunucuKodu = 0, const QString &kullaniciMetni = {})
        : std::runtime_error(mesaj.toStdString()), m_kod(sunucuKodu), m_kullaniciMetni(kullaniciMetni) {}
    // The failure a driver reported: the server's own text when it gave one.
    static VeritabaniHatasi sqlHatasindan(const QSqlError &e);
    int sunucuKodu() const { return m_kod; }
    const QString &kullaniciMetni() const { return m_kullaniciMetni; }
    // True when the connection to the server was lost or could not be opened.
    bool baglantiHatasi() const;
    // True when the connection was lost inside a transaction before its commit was
    // sent, every table of the database rolls back: the server rolled it back and the
    // connection has been opened again, so the whole transaction may run once more.
    bool geriAlindi() const { return m_geriAlindi; }
    void geriAlindiIsaretle() { m_geriAlindi = true; }
    // True when a write may or may not have been stored: a commit or a single write
    // reached the server and its answer was lost, or a transaction on tables that do not
    // roll back lost its connection half way.
    bool sonucBilinmiyor() const { return m_sonucBilinmiyor; }
    void sonucBilinmiyorIsaretle() { m_sonucBilinmiyor = true; }

private:
    int m_kod;
    QString m_kullaniciMetni;
    bool m_geriAlindi = false;
    bool m_sonucBilinmiyor = false;
};

// The rows of a result, read at once. NULL stays apart from the empty text.
class Kayitkumesi {
public:
    Kayitkumesi() = default;
    Kayitkumesi(QStringList sutunlar, std::vector<QVector<QVariant>> satirlar)
        : m_sutunlar(std::move(sutunlar)), m_satirlar(std::move(satirlar)) {}

    int satirSayisi() const { return static_cast<int>(m_satirlar.size()); }
    bool bos() const { return m_satirlar.empty(); }
    const QStringList &sutunlar() const { return m_sutunlar; }
    int sutunSirasi(const QString &ad) const;
    // Value of a column by name; an unknown column throws.
    QVariant deger(int satir, const QString &sutun) const;
    // As text; NULL gives the empty text.
    QString metin(int satir, const QString &sutun) const;
    bool bosMu(int satir, const QString &sutun) const { return deger(satir, sutun).isNull(); }

private:
    QStringList m_sutunlar;
    std::vector<QVector<QVariant>> m_satirlar;
};

class Oturum {
public:
    // Opens both connections with the settings of the program folder; throws VeritabaniHatasi.
    // Every connection runs in strict mode and with read and write time-outs.
    static void ac(const BaglantiAyarlari &ayarlar);
    static void kapat();
    // Opens a connection made elsewhere (another thread's, say) the way `ac` opens its
    // own: time-outs, strict mode. Throws VeritabaniHatasi.
    static void baglantiyiAc(QSqlDatabase db);
    // Runs `is` on a connection of the calling thread's own, made with the settings of the
    // session's connection `kaynak` (anabaglanti, arsivbaglanti) and opened by
    // baglantiyiAc; removed again when `is` ends. Throws VeritabaniHatasi when it cannot
    // be opened.
    static void ayriBaglantiyla(const char *kaynak, const std::function<void(QSqlDatabase)> &is);
    // Closes and opens the connection again after the server dropped it. Throws
    // VeritabaniHatasi when it cannot be opened.
    static void yenidenAc(QSqlDatabase db);

    static QSqlDatabase ana();
    static QSqlDatabase arsiv();

    // A statement that finds its connection lost before the server got it (the prepare
    // failed) reopens the connection once and runs; one lost while it ran does so only
    // when it is a read (sec, sorgu); a write lost so has sonucBilinmiyor() set. Inside
    // a transaction nothing runs again on its own: the transaction as a whole does
    // (islem), and only on a database whose tables all roll back.

    // SELECT: all rows, read at once.
    static Kayitkumesi sec(QSqlDatabase db, const QString &sql, const QVariantList &degerler = {});
    // INSERT / UPDATE / DELETE: number of rows changed.
    static int calistir(QSqlDatabase db, const QString &sql, const QVariantList &degerler = {});
    // INSERT: the key the server assigned.
    static qlonglong ekle(QSqlDatabase db, const QString &sql, const QVariantList &degerler = {});
    // A prepared, forward-only query that has been executed; for callers that stream
    // many rows without copying them twice.
    static QSqlQuery sorgu(QSqlDatabase db, const QString &sql, const QVariantList &degerler = {});

    // Runs `is` inside one transaction on the connection: committed when it returns,
    // rolled back when it throws (the exception goes on to the caller). When the
    // connection is lost before the commit was sent, the connection is opened again and
    // the exception has geriAlindi() set, or sonucBilinmiyor() when a table of the
    // database does not roll back (MyISAM, say). A commit whose answer was lost throws
    // with sonucBilinmiyor() set.
    template <typename F>
    static void tekIslem(QSqlDatabase db, F &&is)
    {
        islemBasla(db);
        try {
            is();
        } catch (VeritabaniHatasi &h) {
            islemGeriAl(db, &h);
            throw;
        } catch (...) {
            islemGeriAl(db, nullptr);
            throw;
        }
        islemBitir(db);
    }
    // tekIslem, run once more when the server rolled it back with a lost connection.
    template <typename F>
    static void islem(QSqlDatabase db, F &&is)
    {
        try {
            tekIslem(db, is);
        } catch (const VeritabaniHatasi &h) {
            if (!h.geriAlindi())
                throw;
            tekIslem(db, is);
        }
    }

    // True when every table of the connection's database rolls back (InnoDB, say); read
    // from the server once for each opening of the connection. Throws VeritabaniHatasi.
    static bool tablolarGeriAlinir(QSqlDatabase db);

    // The logged-in user (aktifkullanici) and rights (aktifyetki).
    static QString aktifkullanici;
    static QString aktifyetki;

    // Who works, as the server's history of changes records every change: the user's
    // name (empty before the login and after the logout) and the workstation's name (the
    // host name unless set otherwise). Every opening of a connection (a reopening after a
    // loss, and the connections of other threads, included) sets both on it as the session
    // variables @kvz_kullanici and @kvz_istasyon; calisanAyarla sets them on the two
    // session connections at once, and closes one that cannot take them, so that its next
    // statement opens it again with them.
    static void calisanAyarla(const QString &kullanici);
    static QString calisanKullanici();
    static QString istasyon();
    static void istasyonAyarla(const QString &ad);

    // Logins, failed logins and logouts go into the history through the server's
    // procedure (the program's account may call it but not write the history itself).
    enum class OturumOlayi { Acma, HataliGiris, Kapatma };
    // Records the event for account `ad` (the name tried, for a failed login) with key
    // `id` (0 when unknown), on the main connection. Throws VeritabaniHatasi.
    static void oturumKaydet(OturumOlayi olay, const QString &ad, qlonglong id);
    // The key of the logged-in user's account, for the logout's record.
    static qlonglong aktifkullaniciid;

private:
    static void islemBasla(QSqlDatabase db);
    static void islemBitir(QSqlDatabase db);
    // Rolls back; after a lost connection (`hata` a connection failure) opens it again
    // and marks `hata` as rolled back or as of unknown result.
    static void islemGeriAl(QSqlDatabase db, VeritabaniHatasi *hata);
};

// Message for the user from a database failure, in the program's own words.
QString veritabaniHataMetni(const VeritabaniHatasi &h);
// A condition that the column equals the next bound value exactly: the tables' collation
// takes "ali", "Ali", "ALİ" and "ali  " for one name, this one does not. `sutun` is a
// column name of the program's own statements, never user input.
QString aynenEsit(const char *sutun);

// The message of a failure of the server connection.
inline const QString baglantiHatasiMetni = QStringLiteral("Sql Server Bağlantısında Hata Oluştu.");
// The message of a write whose statement reached the server but whose answer was lost:
// the server may have stored it, so the clerk checks the list before trying again.
inline const QString sonucBilinmiyorMetni = QStringLiteral(
    "Sql Server Bağlantısında Hata Oluştu. İşlemin Sonucu Bilinmiyor, Kaydedilmiş Olabilir. Listeyi Kontrol Ediniz...");

// Characters of `metin` that the latin5 tables cannot hold, each once, in the order they
// first appear.
QString latin5DisiKarakterler(const QString &metin);
// The refusal of values before they reach the server: for the first field (caption,
// value) whose value holds characters latin5 lacks, a message naming the field and the
// characters; empty when every value fits.
QString karakterHatasi(std::initializer_list<std::pair<QString, QString>> alanlar);
// The same as VeritabaniHatasi (server code 1366) with that message, thrown.
void karakterleriDenetle(std::initializer_list<std::pair<QString, QString>> alanlar);

} // namespace kvz
