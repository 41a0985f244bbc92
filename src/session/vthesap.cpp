#include "vthesap.h"

#include "ayarlar.h"
#include "oturum.h"
#include "parola.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <pwd.h>
#include <unistd.h>

namespace kvz::vthesap {

namespace {

// Administrator names: the operating-system user's name as the server compares it.
bool yoneticiAdiGecerli(const QString &ad)
{
    static const QRegularExpression r(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]{0,79}$"));
    return r.match(ad).hasMatch();
}

// 'user'@'host' for a statement. Only names of a plain shape get here; anything else is
// refused, so no quote can reach the statement. A backslash (the server stores a host
// name's '_' as "\_") is doubled as the string literal needs.
QString hesapMetni(const QString &kullanici, const QString &sunucu)
{
    static const QRegularExpression ad(QStringLiteral("^[A-Za-z0-9_.$-]{0,80}$"));
    static const QRegularExpression yer(QStringLiteral("^(?:[A-Za-z0-9.:%_-]|\\\\[_%]){1,255}$"));
    if (!ad.match(kullanici).hasMatch() || !yer.match(sunucu).hasMatch())
        throw KurulumHatasi(QStringLiteral("Sunucuda adı güvenle yazılamayan bir hesap var: '%1'@'%2'. "
                                           "Yönetici olarak elle kaldırın.")
                                .arg(kullanici, sunucu));
    QString s = sunucu;
    s.replace(u'\\', QStringLiteral("\\\\"));
    return u'\'' + kullanici + QStringLiteral("'@'") + s + u'\'';
}

// 'user'@'host' as the server shows an account, for messages only.
QString hesapGorunumu(const QString &kullanici, const QString &sunucu)
{
    return u'\'' + kullanici + QStringLiteral("'@'") + sunucu + u'\'';
}

// An account name as the server's identifier quoting writes it: each part in backticks,
// a backtick inside doubled. Nothing else is special between backticks (a backslash is
// taken as it is, whatever the session's mode), so any name read from mysql.user names
// that very account.
QString hesapTanimlayicisi(const QString &kullanici, const QString &sunucu)
{
    auto tirnakla = [](QString s) { return u'`' + s.replace(u'`', QStringLiteral("``")) + u'`'; };
    return tirnakla(kullanici) + u'@' + tirnakla(sunucu);
}

void yurut(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw VeritabaniHatasi::sqlHatasindan(q.lastError());
}

QSqlDatabase soketBaglantisi(const QString &soket, const QString &ad, const QString &kullanici)
{
    if (QSqlDatabase::contains(ad))
        QSqlDatabase::removeDatabase(ad);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), ad);
    db.setHostName(QStringLiteral("localhost"));
    db.setUserName(kullanici);
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=%1;MYSQL_OPT_CONNECT_TIMEOUT=10").arg(soket));
    db.open();
    return db;
}

// Every way a global_priv row lets a client in: the main plugin and each alternative.
QList<QJsonObject> girisYollari(const QJsonObject &yetki)
{
    QList<QJsonObject> yollar{yetki};
    for (const QJsonValue &v : yetki.value(QStringLiteral("auth_or")).toArray()) {
        const QJsonObject o = v.toObject();
        if (!o.isEmpty())
            yollar << o;
    }
    return yollar;
}

QString ozetAl(const QJsonObject &yol)
{
    return yol.value(QStringLiteral("authentication_string")).toString();
}

bool girisYapabilir(const QJsonObject &yetki)
{
    return !yetki.value(QStringLiteral("is_role")).toBool() && !yetki.value(QStringLiteral("account_locked")).toBool();
}

// The tables of the register database whose rows the program's account changes: every
// table but the history. A name of another shape than the program's own is refused.
QStringList kayitTablolari(QSqlDatabase yonetici, const QString &vt)
{
    QSqlQuery q(yonetici);
    q.prepare(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                             "AND TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME <> ? ORDER BY TABLE_NAME"));
    q.addBindValue(vt);
    q.addBindValue(QLatin1String(gecmisTablosu));
    if (!q.exec())
        throw VeritabaniHatasi::sqlHatasindan(q.lastError());
    QStringList l;
    while (q.next()) {
        const QString ad = q.value(0).toString();
        if (!hesapAdiGecerli(ad))
            throw KurulumHatasi(QStringLiteral("%1 veritabanında adı güvenle yazılamayan bir tablo var: '%2'").arg(vt, ad));
        l << ad;
    }
    return l;
}

} // namespace

QString isletimKullanicisi()
{
    const passwd *p = getpwuid(geteuid());
    return p ? QString::fromLocal8Bit(p->pw_name) : QString();
}

QSqlDatabase yoneticiBaglan(const QString &soket, const QString &ad, bool eskiKurulum)
{
    const QString kullanici = isletimKullanicisi();
    QSqlDatabase db = soketBaglantisi(soket, ad, kullanici);
    if (!db.isOpen() && eskiKurulum && kullanici != QLatin1String("root")) {
        db = QSqlDatabase();
        db = soketBaglantisi(soket, ad, QStringLiteral("root"));
    }
    if (!db.isOpen()) {
        const QSqlError e = db.lastError();
        throw VeritabaniHatasi(e.text(), e.nativeErrorCode().toInt());
    }
    return db;
}

bool hesapAdiGecerli(const QString &ad)
{
    static const QRegularExpression r(QStringLiteral("^[A-Za-z0-9_]{1,32}$"));
    return r.match(ad).hasMatch();
}

QString parolaOzeti(const QString &parola)
{
    const QByteArray bir = QCryptographicHash::hash(parola.toUtf8(), QCryptographicHash::Sha1);
    const QByteArray iki = QCryptographicHash::hash(bir, QCryptographicHash::Sha1);
    return u'*' + QString::fromLatin1(iki.toHex().toUpper());
}

bool parolaOzetiGecerli(const QString &ozet)
{
    static const QRegularExpression r(QStringLiteral("^\\*[0-9A-F]{40}$"));
    return r.match(ozet).hasMatch();
}

bool parolasiz(const QJsonObject &yetki)
{
    if (!girisYapabilir(yetki))
        return false;
    for (const QJsonObject &yol : girisYollari(yetki)) {
        // The password plugins; no plugin at all is the classic password of older servers.
        const QString eklenti = yol.value(QStringLiteral("plugin")).toString();
        const bool parolali = eklenti.isEmpty() || eklenti == QLatin1String("mysql_native_password") ||
                              eklenti == QLatin1String("mysql_old_password") || eklenti == QLatin1String("ed25519");
        if (parolali && ozetAl(yol).isEmpty())
            return true;
    }
    return false;
}

QStringList sunucuHesaplariniDuzenle(QSqlDatabase yonetici)
{
    const QString ben = isletimKullanicisi();
    if (!yoneticiAdiGecerli(ben))
        throw KurulumHatasi(QStringLiteral("İşletim sistemi kullanıcısının adı yönetici hesabına uygun değil: %1").arg(ben));
    QStringList yoneticiler{QStringLiteral("root")};
    if (ben != QLatin1String("root"))
        yoneticiler << ben;
    for (const QString &y : yoneticiler) {
        const QString h = hesapMetni(y, QStringLiteral("localhost"));
        yurut(yonetici, QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED VIA unix_socket").arg(h));
        yurut(yonetici, QStringLiteral("ALTER USER %1 IDENTIFIED VIA unix_socket").arg(h));
        yurut(yonetici, QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO %1 WITH GRANT OPTION").arg(h));
    }

    const QString varsayilan = parolaOzeti(BaglantiAyarlari().sifre);
    QList<QPair<QString, QString>> kaldirilacak;
    QSqlQuery q(yonetici);
    if (!q.exec(QStringLiteral("SELECT User, Host, Priv FROM mysql.global_priv")))
        throw VeritabaniHatasi::sqlHatasindan(q.lastError());
    while (q.next()) {
        const QString kullanici = q.value(0).toString(), sunucu = q.value(1).toString();
        const QJsonObject yetki = QJsonDocument::fromJson(q.value(2).toString().toUtf8()).object();
        if (yetki.value(QStringLiteral("is_role")).toBool())
            continue;
        bool kaldir = false;
        if (yoneticiler.contains(kullanici))
            kaldir = sunucu != QLatin1String("localhost");
        else if (kullanici.isEmpty() || parolasiz(yetki))
            kaldir = true;
        else if (girisYapabilir(yetki))
            for (const QJsonObject &yol : girisYollari(yetki))
                kaldir = kaldir || ozetAl(yol).compare(varsayilan, Qt::CaseInsensitive) == 0;
        if (kaldir)
            kaldirilacak.append({kullanici, sunucu});
    }
    q.finish();
    // Every unsafe account goes, whatever its name.
    QStringList kaldirilan;
    for (const auto &[kullanici, sunucu] : kaldirilacak) {
        yurut(yonetici, QStringLiteral("DROP USER %1").arg(hesapTanimlayicisi(kullanici, sunucu)));
        kaldirilan << hesapGorunumu(kullanici, sunucu);
    }
    return kaldirilan;
}

HesapSonucu programHesabiKur(QSqlDatabase yonetici, const QString &klasor, int port)
{
    const QString dosya = baglantiAyarYolu(klasor);
    const auto ozel = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QFile::exists(dosya)) {
        QFile f(dosya);
        if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(ozel))
            throw KurulumHatasi(QStringLiteral("%1 yazılamadı.").arg(dosya));
    }
    if (!QFile::setPermissions(dosya, ozel) ||
        !ayaryaz(QStringLiteral("mysql"), QStringLiteral("port"), QString::number(port), dosya))
        throw KurulumHatasi(QStringLiteral("%1 yazılamadı.").arg(dosya));

    // The account is what the program itself reads from the file, missing keys and all.
    BaglantiAyarlari a = baglantiAyarlariniOku(klasor);
    if (!hesapAdiGecerli(a.kullanici))
        throw KurulumHatasi(QStringLiteral("%1: veritabanı kullanıcısının adı yalnız harf, rakam ve '_' olabilir "
                                           "(en çok 32): '%2'")
                                .arg(dosya, a.kullanici));
    if (a.kullanici == QLatin1String("root") || a.kullanici == isletimKullanicisi())
        throw KurulumHatasi(QStringLiteral("%1: programın hesabı yöneticinin adını taşıyamaz: '%2'").arg(dosya, a.kullanici));

    HesapSonucu sonuc{a.kullanici, false};
    if (a.sifre == BaglantiAyarlari().sifre) {
        const QString yeni = parola::uret(24);
        if (!ayaryaz(QStringLiteral("mysql"), QStringLiteral("sifre"), yeni, dosya) ||
            baglantiAyarlariniOku(klasor).sifre != yeni)
            throw KurulumHatasi(QStringLiteral("%1: üretilen parola yazılamadı.").arg(dosya));
        a.sifre = yeni;
        sonuc.parolaUretildi = true;
    }
    QFile::setPermissions(dosya, ozel);

    const QString ozet = parolaOzeti(a.sifre);
    if (!parolaOzetiGecerli(ozet))
        throw KurulumHatasi(QStringLiteral("Parola özeti beklenen biçimde değil."));
    const QString hesap = hesapMetni(a.kullanici, QStringLiteral("127.0.0.1"));
    yurut(yonetici, QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY PASSWORD '%2'").arg(hesap, ozet));
    yurut(yonetici, QStringLiteral("ALTER USER %1 IDENTIFIED BY PASSWORD '%2'").arg(hesap, ozet));
    // Older set-ups gave the account a second host and every privilege on both databases.
    yurut(yonetici, QStringLiteral("DROP USER IF EXISTS %1").arg(hesapMetni(a.kullanici, QStringLiteral("localhost"))));
    yurut(yonetici, QStringLiteral("REVOKE ALL PRIVILEGES, GRANT OPTION FROM %1").arg(hesap));
    for (const QString &vt : {a.veritabani, a.arsivVeritabani})
        if (!hesapAdiGecerli(vt))
            throw KurulumHatasi(QStringLiteral("Geçersiz veritabanı adı: %1").arg(vt));
    // The archive database: rows of every table.
    yurut(yonetici, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1.* TO %2").arg(a.arsivVeritabani, hesap));
    // The register database: rows of every table but the history of changes, which the
    // account may only read; its rows are written by the server's triggers and by the
    // login procedure, which the account may call.
    for (const QString &tablo : kayitTablolari(yonetici, a.veritabani))
        yurut(yonetici, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1.%2 TO %3").arg(a.veritabani, tablo, hesap));
    yurut(yonetici, QStringLiteral("GRANT SELECT ON %1.%2 TO %3").arg(a.veritabani, QLatin1String(gecmisTablosu), hesap));
    yurut(yonetici, QStringLiteral("GRANT EXECUTE ON PROCEDURE %1.%2 TO %3").arg(a.veritabani, QLatin1String(oturumYordami), hesap));
    return sonuc;
}

} // namespace kvz::vthesap
