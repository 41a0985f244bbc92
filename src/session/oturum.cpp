#include "oturum.h"

#include <QHash>
#include <QScopeGuard>
#include <QMutex>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>

#include <atomic>
#include <iterator>
#include <optional>

namespace kvz {

QString Oturum::aktifkullanici;
QString Oturum::aktifyetki;
qlonglong Oturum::aktifkullaniciid = 0;

int Kayitkumesi::sutunSirasi(const QString &ad) const
{
    for (int i = 0; i < m_sutunlar.size(); ++i)
        if (m_sutunlar[i].compare(ad, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Kayitkumesi::deger(int satir, const QString &sutun) const
{
    const int s = sutunSirasi(sutun);
    if (s < 0 || satir < 0 || satir >= satirSayisi())
        throw VeritabaniHatasi(QStringLiteral("Sütun bulunamadı: %1").arg(sutun));
    return m_satirlar[static_cast<size_t>(satir)][s];
}

QString Kayitkumesi::metin(int satir, const QString &sutun) const
{
    const QVariant d = deger(satir, sutun);
    return d.isNull() ? QString() : d.toString();
}

namespace {

// Read and write time-outs: a server that stops answering cannot hold the window for
// ever. Reads wait longer than the register's named lock (30 s).
const QString baglantiSecenekleri =
    QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10;MYSQL_OPT_READ_TIMEOUT=60;MYSQL_OPT_WRITE_TIMEOUT=60");
// Every session is strict whatever the server's default: a text the table cannot hold
// is refused, never stored as "?" or cut. The same statement tells the server who works
// (the history of changes reads both variables).
const QString sunucuKipi = QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,"
                                          "NO_ENGINE_SUBSTITUTION', @kvz_kullanici = ?, @kvz_istasyon = ?");
const QString calisanBildirimi = QStringLiteral("SET @kvz_kullanici = ?, @kvz_istasyon = ?");

// Who works; read by every thread that opens a connection.
QMutex calisanKilidi;
QString calisanAdi;
std::optional<QString> istasyonAdi;

// The two values of the session variables: NULL for no user yet.
QVariantList calisanDegerleri()
{
    const QMutexLocker kilit(&calisanKilidi);
    return {calisanAdi.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(calisanAdi),
            istasyonAdi.value_or(QSysInfo::machineHostName())};
}

// Runs `sql` with the two values on `q`'s connection; false (the error in `q`) when the
// server refused it.
bool calisaniBildir(QSqlQuery &q, const QString &sql)
{
    if (!q.prepare(sql))
        return false;
    for (const QVariant &d : calisanDegerleri())
        q.addBindValue(d);
    return q.exec();
}

// Connections with an open transaction, by connection name (tests run saves on
// connections of several threads).
QMutex islemlerKilidi;
QSet<QString> acikIslemler;
// Whether every table of the connection's database rolls back, by connection name; read
// once after each opening of the connection.
QHash<QString, bool> geriAlinanlar;

std::optional<bool> geriAlinirMi(const QSqlDatabase &db)
{
    const QMutexLocker kilit(&islemlerKilidi);
    const auto i = geriAlinanlar.constFind(db.connectionName());
    if (i == geriAlinanlar.cend())
        return std::nullopt;
    return *i;
}

bool islemde(const QSqlDatabase &db)
{
    const QMutexLocker kilit(&islemlerKilidi);
    return acikIslemler.contains(db.connectionName());
}

void islemdeIsaretle(const QSqlDatabase &db, bool acik)
{
    const QMutexLocker kilit(&islemlerKilidi);
    if (acik)
        acikIslemler.insert(db.connectionName());
    else
        acikIslemler.remove(db.connectionName());
}

// A closed connection counts as a lost one.
VeritabaniHatasi kapaliBaglanti()
{
    return VeritabaniHatasi(QStringLiteral("Veritabanı bağlantısı açık değil"), 2006);
}

// Opens a lost connection again for what comes next; false when the server is still away.
bool yenidenAcmayiDene(QSqlDatabase db)
{
    try {
        Oturum::yenidenAc(db);
        return true;
    } catch (const VeritabaniHatasi &) {
        return false;
    }
}

QSqlDatabase baglantiKur(const char *ad, const BaglantiAyarlari &a, const QString &veritabani)
{
    if (QSqlDatabase::contains(QString::fromLatin1(ad)))
        QSqlDatabase::removeDatabase(QString::fromLatin1(ad));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QString::fromLatin1(ad));
    // "localhost" would make the client take the local socket and leave the port aside.
    db.setHostName(a.sunucu.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("127.0.0.1")
                       : a.sunucu);
    db.setPort(a.port);
    db.setUserName(a.kullanici);
    db.setPassword(a.sifre);
    db.setDatabaseName(veritabani);
    // The driver speaks UTF-8 (utf8mb4); the server converts to the tables' latin5.
    Oturum::baglantiyiAc(db);
    return db;
}

// Prepares and runs a statement. A lost connection found by the prepare means the
// server never got the statement: it runs again on the reopened connection. One lost
// later runs again only for a read.
QSqlQuery hazirlaVeCalistir(QSqlDatabase db, const QString &sql, const QVariantList &degerler, bool okuma)
{
    const bool islemIcinde = islemde(db);
    if (!db.isOpen()) {
        if (islemIcinde)
            throw kapaliBaglanti();
        // Left closed by a reopening that failed earlier: the server may be back.
        Oturum::yenidenAc(db);
    }
    for (int deneme = 0;; ++deneme) {
        std::optional<VeritabaniHatasi> hata;
        bool gonderildi = false;
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (q.prepare(sql)) {
                for (const QVariant &d : degerler)
                    q.addBindValue(d);
                gonderildi = true;
                if (q.exec())
                    return q;
            }
            hata = VeritabaniHatasi::sqlHatasindan(q.lastError());
        }
        // The query is gone: the connection may be closed and opened now.
        if (!hata->baglantiHatasi() || islemIcinde)
            throw *hata;
        if (deneme == 0 && (!gonderildi || okuma)) {
            Oturum::yenidenAc(db);
            continue;
        }
        // A write that may have reached the server is not repeated; the connection is
        // opened for the next statement (which tries again when this fails).
        yenidenAcmayiDene(db);
        if (gonderildi && !okuma)
            hata->sonucBilinmiyorIsaretle();
        throw *hata;
    }
}

} // namespace

VeritabaniHatasi VeritabaniHatasi::sqlHatasindan(const QSqlError &e)
{
    return VeritabaniHatasi(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode().toInt());
}

bool VeritabaniHatasi::baglantiHatasi() const
{
    switch (m_kod) {
    case 1927: // the server killed the connection
    case 2002: // no local socket
    case 2003: // server not reachable
    case 2005: // unknown host
    case 2006: // server has gone away
    case 2013: // lost during a statement
    case 2055: // lost while reading
    case 4031: // disconnected for inactivity
        return true;
    default:
        return false;
    }
}

void Oturum::ac(const BaglantiAyarlari &ayarlar)
{
    if (!ayarlar.sunucu.isEmpty() && !sunucuAdiGecerli(ayarlar.sunucu))
        throw VeritabaniHatasi(QStringLiteral("Geçersiz sunucu adı"));
    baglantiKur(anabaglanti, ayarlar, ayarlar.veritabani);
    baglantiKur(arsivbaglanti, ayarlar, ayarlar.arsivVeritabani);
}

void Oturum::baglantiyiAc(QSqlDatabase db)
{
    {
        const QMutexLocker kilit(&islemlerKilidi);
        geriAlinanlar.remove(db.connectionName());
    }
    db.setConnectOptions(baglantiSecenekleri);
    if (!db.open())
        throw VeritabaniHatasi::sqlHatasindan(db.lastError());
    QSqlQuery q(db);
    if (!calisaniBildir(q, sunucuKipi)) {
        const VeritabaniHatasi h = VeritabaniHatasi::sqlHatasindan(q.lastError());
        q.finish();
        db.close();
        throw h;
    }
}

void Oturum::calisanAyarla(const QString &kullanici)
{
    {
        const QMutexLocker kilit(&calisanKilidi);
        calisanAdi = kullanici;
    }
    for (QSqlDatabase db : {ana(), arsiv()}) {
        // A closed connection takes them when it opens.
        if (!db.isValid() || !db.isOpen())
            continue;
        QSqlQuery q(db);
        if (!calisaniBildir(q, calisanBildirimi)) {
            q.finish();
            db.close();
        }
    }
}

QString Oturum::calisanKullanici()
{
    const QMutexLocker kilit(&calisanKilidi);
    return calisanAdi;
}

void Oturum::ayriBaglantiyla(const char *kaynak, const std::function<void(QSqlDatabase)> &is)
{
    static std::atomic<int> sayac{0};
    const QString ad = QStringLiteral("%1-is-%2").arg(QLatin1String(kaynak)).arg(++sayac);
    const auto kaldir = qScopeGuard([&ad] { QSqlDatabase::removeDatabase(ad); });
    QSqlDatabase db = QSqlDatabase::cloneDatabase(QString::fromLatin1(kaynak), ad);
    const auto kapat = qScopeGuard([&db] {
        db.close();
        db = QSqlDatabase();
    });
    baglantiyiAc(db);
    is(db);
}

QString Oturum::istasyon()
{
    const QMutexLocker kilit(&calisanKilidi);
    return istasyonAdi.value_or(QSysInfo::machineHostName());
}

void Oturum::istasyonAyarla(const QString &ad)
{
    {
        const QMutexLocker kilit(&calisanKilidi);
        istasyonAdi = ad;
    }
    calisanAyarla(calisanKullanici());
}

void Oturum::oturumKaydet(OturumOlayi olay, const QString &ad, qlonglong id)
{
    QString eylem;
    switch (olay) {
    case OturumOlayi::Acma: eylem = QStringLiteral("Oturum Açma"); break;
    case OturumOlayi::HataliGiris: eylem = QStringLiteral("Hatalı Giriş"); break;
    case OturumOlayi::Kapatma: eylem = QStringLiteral("Oturum Kapatma"); break;
    }
    calistir(ana(), QStringLiteral("CALL oturum_kaydi(?, ?, ?)"),
             {eylem, ad, id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong))});
}

void Oturum::yenidenAc(QSqlDatabase db)
{
    db.close();
    baglantiyiAc(db);
}

void Oturum::kapat()
{
    for (const char *ad : {anabaglanti, arsivbaglanti}) {
        const QString n = QString::fromLatin1(ad);
        if (QSqlDatabase::contains(n)) {
            { QSqlDatabase::database(n, false).close(); }
            QSqlDatabase::removeDatabase(n);
        }
    }
}

QSqlDatabase Oturum::ana()
{
    return QSqlDatabase::database(QString::fromLatin1(anabaglanti), false);
}

QSqlDatabase Oturum::arsiv()
{
    return QSqlDatabase::database(QString::fromLatin1(arsivbaglanti), false);
}

Kayitkumesi Oturum::sec(QSqlDatabase db, const QString &sql, const QVariantList &degerler)
{
    QSqlQuery q = hazirlaVeCalistir(db, sql, degerler, true);
    const QSqlRecord kayit = q.record();
    QStringList sutunlar;
    sutunlar.reserve(kayit.count());
    for (int i = 0; i < kayit.count(); ++i)
        sutunlar << kayit.fieldName(i);
    std::vector<QVector<QVariant>> satirlar;
    if (q.size() > 0)
        satirlar.reserve(static_cast<size_t>(q.size()));
    while (q.next()) {
        QVector<QVariant> satir(kayit.count());
        for (int i = 0; i < kayit.count(); ++i)
            satir[i] = q.value(i);
        satirlar.push_back(std::move(satir));
    }
    if (q.lastError().isValid())
        throw VeritabaniHatasi::sqlHatasindan(q.lastError());
    return Kayitkumesi(std::move(sutunlar), std::move(satirlar));
}

int Oturum::calistir(QSqlDatabase db, const QString &sql, const QVariantList &degerler)
{
    QSqlQuery q = hazirlaVeCalistir(db, sql, degerler, false);
    return q.numRowsAffected();
}

qlonglong Oturum::ekle(QSqlDatabase db, const QString &sql, const QVariantList &degerler)
{
    QSqlQuery q = hazirlaVeCalistir(db, sql, degerler, false);
    return q.lastInsertId().toLongLong();
}

QSqlQuery Oturum::sorgu(QSqlDatabase db, const QString &sql, const QVariantList &degerler)
{
    return hazirlaVeCalistir(db, sql, degerler, true);
}

bool Oturum::tablolarGeriAlinir(QSqlDatabase db)
{
    if (const auto bilinen = geriAlinirMi(db))
        return *bilinen;
    // The engines that keep no transactions (MyISAM, Aria, MEMORY ...): a statement on
    // them stays done whatever happens to the transaction around it.
    const Kayitkumesi k = sec(db, QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.TABLES t "
                                                 "LEFT JOIN information_schema.ENGINES e ON e.ENGINE = t.ENGINE "
                                                 "WHERE t.TABLE_SCHEMA = DATABASE() AND t.TABLE_TYPE = 'BASE TABLE' "
                                                 "AND COALESCE(e.TRANSACTIONS, 'NO') <> 'YES'"));
    const bool hepsi = !k.bos() && k.deger(0, QStringLiteral("n")).toLongLong() == 0;
    const QMutexLocker kilit(&islemlerKilidi);
    geriAlinanlar.insert(db.connectionName(), hepsi);
    return hepsi;
}

void Oturum::islemBasla(QSqlDatabase db)
{
    // Nothing has run yet: a connection found lost is opened again once.
    for (int deneme = 0;; ++deneme) {
        // What a lost connection will mean for this transaction, known before it starts.
        if (db.isOpen())
            tablolarGeriAlinir(db);
        if (db.isOpen() && db.transaction()) {
            islemdeIsaretle(db, true);
            return;
        }
        const VeritabaniHatasi h = db.isOpen() ? VeritabaniHatasi::sqlHatasindan(db.lastError()) : kapaliBaglanti();
        if (deneme > 0 || !h.baglantiHatasi())
            throw h;
        yenidenAc(db);
    }
}

void Oturum::islemBitir(QSqlDatabase db)
{
    islemdeIsaretle(db, false);
    if (!db.commit()) {
        VeritabaniHatasi h = VeritabaniHatasi::sqlHatasindan(db.lastError());
        if (h.baglantiHatasi()) {
            // Whether the commit reached the server is unknown: nothing runs again.
            yenidenAcmayiDene(db);
            h.sonucBilinmiyorIsaretle();
        } else {
            db.rollback();
        }
        throw h;
    }
}

void Oturum::islemGeriAl(QSqlDatabase db, VeritabaniHatasi *hata)
{
    islemdeIsaretle(db, false);
    const bool koptu = hata && hata->baglantiHatasi();
    // Read before the reopening forgets it; not known counts as not rolling back.
    const bool geriAlinir = koptu && geriAlinirMi(db).value_or(false);
    db.rollback();
    if (!koptu)
        return;
    const bool acildi = yenidenAcmayiDene(db);
    if (!geriAlinir)
        hata->sonucBilinmiyorIsaretle(); // what ran before the loss may have stayed
    else if (acildi)
        hata->geriAlindiIsaretle();
}

QString veritabaniHataMetni(const VeritabaniHatasi &h)
{
    if (!h.kullaniciMetni().isEmpty())
        return h.kullaniciMetni();
    if (h.sonucBilinmiyor())
        return sonucBilinmiyorMetni;
    if (h.sunucuKodu() == 1366)
        return QStringLiteral("Metinde veritabanının kabul etmediği bir karakter var. Islem Iptal Edildi");
    if (h.sunucuKodu() == 1406)
        return QStringLiteral("Metin veritabanındaki alanına sığmayacak kadar uzun. Islem Iptal Edildi");
    if (h.baglantiHatasi())
        return baglantiHatasiMetni + QStringLiteral(" Islem Iptal Edildi");
    return QStringLiteral("Islem Iptal Edildi");
}

QString aynenEsit(const char *sutun)
{
    return QStringLiteral("CONVERT(%1 USING utf8mb4) COLLATE utf8mb4_nopad_bin = ?").arg(QLatin1String(sutun));
}

QString latin5DisiKarakterler(const QString &metin)
{
    // latin5 is Latin-1 with Ğ İ Ş ğ ı ş in place of Ð Ý Þ ð ý þ.
    static const QString turkce = QStringLiteral("ĞİŞğış");
    static const QString yerlerinde = QStringLiteral("ÐÝÞðýþ");
    QString bulunan;
    for (auto i = metin.cbegin(); i != metin.cend(); ++i) {
        QString k(*i);
        if (i->isHighSurrogate() && std::next(i) != metin.cend() && std::next(i)->isLowSurrogate())
            k += *++i;
        const bool var = k.size() == 1 && ((k[0].unicode() <= 0xFF && !yerlerinde.contains(k[0])) || turkce.contains(k[0]));
        if (!var && !bulunan.contains(k))
            bulunan += k;
    }
    return bulunan;
}

QString karakterHatasi(std::initializer_list<std::pair<QString, QString>> alanlar)
{
    for (const auto &[alan, deger] : alanlar) {
        const QString bulunan = latin5DisiKarakterler(deger);
        if (bulunan.isEmpty())
            continue;
        QStringList karakterler;
        for (const uint kod : bulunan.toUcs4()) {
            const char32_t k = kod;
            // Characters one cannot see are named by their code.
            karakterler << (QChar::isPrint(k) && !QChar::isSpace(k)
                                ? QString::fromUcs4(&k, 1)
                                : QStringLiteral("U+%1").arg(kod, 4, 16, QLatin1Char('0')).toUpper());
        }
        return QStringLiteral("%1 alanında veritabanının kabul etmediği karakter var: %2\nIslem Iptal Edildi")
            .arg(alan, karakterler.join(u' '));
    }
    return {};
}

void karakterleriDenetle(std::initializer_list<std::pair<QString, QString>> alanlar)
{
    const QString m = karakterHatasi(alanlar);
    if (!m.isEmpty())
        throw VeritabaniHatasi(QStringLiteral("latin5"), 1366, m);
}

} // namespace kvz
