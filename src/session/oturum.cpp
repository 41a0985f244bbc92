#include "oturum.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kvz {

QString Oturum::aktifkullanici;
QString Oturum::aktifyetki;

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

QSqlDatabase baglantiKur(const char *ad, const BaglantiAyarlari &a, const QString &veritabani)
{
    if (QSqlDatabase::contains(QString::fromLatin1(ad)))
        QSqlDatabase::removeDatabase(QString::fromLatin1(ad));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QString::fromLatin1(ad));
    db.setHostName(a.sunucu);
    db.setPort(a.port);
    db.setUserName(a.kullanici);
    db.setPassword(a.sifre);
    db.setDatabaseName(veritabani);
    // The driver speaks UTF-8 (utf8mb4); the server converts to the tables' latin5.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));
    if (!db.open()) {
        const QSqlError e = db.lastError();
        throw VeritabaniHatasi(e.text(), e.nativeErrorCode().toInt());
    }
    return db;
}

[[noreturn]] void hataAt(const QSqlQuery &q)
{
    const QSqlError e = q.lastError();
    throw VeritabaniHatasi(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode().toInt());
}

QSqlQuery hazirlaVeCalistir(QSqlDatabase db, const QString &sql, const QVariantList &degerler)
{
    if (!db.isOpen())
        throw VeritabaniHatasi(QStringLiteral("Veritabanı bağlantısı açık değil"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        hataAt(q);
    for (const QVariant &d : degerler)
        q.addBindValue(d);
    if (!q.exec())
        hataAt(q);
    return q;
}

} // namespace

void Oturum::ac(const BaglantiAyarlari &ayarlar)
{
    if (!ayarlar.sunucu.isEmpty() && !sunucuAdiGecerli(ayarlar.sunucu))
        throw VeritabaniHatasi(QStringLiteral("Geçersiz sunucu adı"));
    baglantiKur(anabaglanti, ayarlar, ayarlar.veritabani);
    baglantiKur(arsivbaglanti, ayarlar, ayarlar.arsivVeritabani);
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
    QSqlQuery q = hazirlaVeCalistir(db, sql, degerler);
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
        hataAt(q);
    return Kayitkumesi(std::move(sutunlar), std::move(satirlar));
}

int Oturum::calistir(QSqlDatabase db, const QString &sql, const QVariantList &degerler)
{
    QSqlQuery q = hazirlaVeCalistir(db, sql, degerler);
    return q.numRowsAffected();
}

qlonglong Oturum::ekle(QSqlDatabase db, const QString &sql, const QVariantList &degerler)
{
    QSqlQuery q = hazirlaVeCalistir(db, sql, degerler);
    return q.lastInsertId().toLongLong();
}

QSqlQuery Oturum::sorgu(QSqlDatabase db, const QString &sql, const QVariantList &degerler)
{
    return hazirlaVeCalistir(db, sql, degerler);
}

void Oturum::islemBasla(QSqlDatabase db)
{
    if (!db.transaction())
        throw VeritabaniHatasi(db.lastError().text(), db.lastError().nativeErrorCode().toInt());
}

void Oturum::islemBitir(QSqlDatabase db)
{
    if (!db.commit()) {
        const QSqlError e = db.lastError();
        db.rollback();
        throw VeritabaniHatasi(e.text(), e.nativeErrorCode().toInt());
    }
}

void Oturum::islemGeriAl(QSqlDatabase db)
{
    db.rollback();
}

QString veritabaniHataMetni(const VeritabaniHatasi &h)
{
    if (h.sunucuKodu() == 1366)
        return QStringLiteral("Metinde veritabanının kabul etmediği bir karakter var. Islem Iptal Edildi");
    return QStringLiteral("Islem Iptal Edildi");
}

} // namespace kvz
