#pragma once
// Accounts of the private database server that the set-up scripts start: the
// administrator, reached only through the server's socket as the operating-system user
// that owns the server, and the program's own account, read from the connection
// settings file with the program's reader and limited to the rows of its two databases.
//
// Account names and password hashes cannot be bound in CREATE USER, ALTER USER or
// GRANT; they enter those statements only after a strict check of their shape, and the
// password itself never does (only its hash).

#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace kvz::vthesap {

// Settings or accounts the set-up refuses to work with; the text says why.
class KurulumHatasi : public std::runtime_error {
public:
    explicit KurulumHatasi(const QString &mesaj) : std::runtime_error(mesaj.toStdString()) {}
};

// Name of the operating-system user this process runs as.
QString isletimKullanicisi();

// Opens a connection named `ad` through the server's socket as the operating-system
// user (unix_socket authentication). With `eskiKurulum`, a server whose administrator
// is still root without a password (set up by older scripts) is reached as that.
// Throws VeritabaniHatasi.
QSqlDatabase yoneticiBaglan(const QString &soket, const QString &ad, bool eskiKurulum = false);

// A name the program's account may have: letters, digits and '_', at most 32.
bool hesapAdiGecerli(const QString &ad);
// The server's stored form of a password (mysql_native_password): '*' and 40 hex digits.
QString parolaOzeti(const QString &parola);
bool parolaOzetiGecerli(const QString &ozet);

// True when the account of a mysql.global_priv row lets anyone in without a password.
bool parolasiz(const QJsonObject &yetki);

// Brings the accounts of the server to the safe state: the operating-system user (and
// root) reach the administrator only through the socket; anonymous accounts, root or
// the administrator on any other host, and accounts without a password or with the
// program's published default password are removed. Gives the removed accounts.
QStringList sunucuHesaplariniDuzenle(QSqlDatabase yonetici);

struct HesapSonucu {
    QString kullanici;
    bool parolaUretildi = false;
};

// The history of changes in the register database, and the procedure through which the
// program records logins and logouts (both made by sql/gecmis.sql).
inline constexpr const char *gecmisTablosu = "islem_gecmisi";
inline constexpr const char *oturumYordami = "oturum_kaydi";

// The program's account from baglanti.kvz of the program folder `klasor`: the port is
// written into the file; a missing password, or the published default, is replaced by a
// generated one written into the file (mode 0600). The account may then only read and
// change rows of the register and archive databases, from 127.0.0.1; the history of
// changes it may only read, and call the login procedure. The history must exist.
// Whatever an older set-up granted the account is taken back first.
HesapSonucu programHesabiKur(QSqlDatabase yonetici, const QString &klasor, int port);

} // namespace kvz::vthesap
