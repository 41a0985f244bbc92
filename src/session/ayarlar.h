#pragma once
// Program folder, the host file "mysqlip.kvz", the connection settings file and the
// ini helpers ayaroku / ayaryaz.

#include <QString>

namespace kvz {

// Folder of the program: the executable's folder, or the folder named by the
// environment variable KALVERA_HOME when it is set (tests and the run script use it).
QString programKlasoru();
// Program folder joined with a file name such as "mysqlip.kvz".
QString programDosyasi(const QString &ad);

// Contents of a settings or layout file. Only a regular file of at most `enBuyuk` bytes
// is read: a FIFO or a device in its place neither blocks nor fills the memory. False
// when the file is missing or cannot be read so.
bool duzDosyaOku(const QString &yol, qint64 enBuyuk, QByteArray *icerik);

// First field of the first line of a text file: leading blanks skipped, a value in
// double quotes taken without them, otherwise the text up to the first comma.
// Empty when the file cannot be read.
QString ilkAlaniOku(const QString &yol);
QString ilkAlan(const QString &satir);

// True when a host name is a plain host (name, IPv4 or IPv6 address) that cannot
// change anything else of the connection. Names may hold "_" (Windows and container
// host names do).
bool sunucuAdiGecerli(const QString &sunucu);

struct BaglantiAyarlari {
    QString sunucu;                      // from mysqlip.kvz
    int port = 3306;
    QString kullanici = QStringLiteral("kvzyazilim");
    QString sifre = QStringLiteral("58094127");
    QString veritabani = QStringLiteral("pdxevrak");
    QString arsivVeritabani = QStringLiteral("belgedata");
    // The password that the developer's test window "Form1" gives the account 'kvz'
    // ([binarytest] sifre).
    QString testSifresi = QStringLiteral("741");
};

// Name of the settings file that holds the database account, beside mysqlip.kvz.
inline constexpr const char *baglantiAyarDosyasi = "baglanti.kvz";
// Path of that settings file in a program folder.
QString baglantiAyarYolu(const QString &klasor = programKlasoru());

// Reads mysqlip.kvz and baglanti.kvz ([mysql] port, kullanici, sifre; [binarytest] sifre)
// of the program folder. A missing settings file gives the built-in defaults; missing
// keys keep their defaults.
BaglantiAyarlari baglantiAyarlariniOku(const QString &klasor = programKlasoru());

// Ini helpers: sections in square brackets, key=value lines; section and key names
// compare without regard to case. ayaroku gives at most 255 characters, empty when the
// file, section or key is missing or the file cannot be read. ayaryaz creates file and
// section when missing and replaces the file in one step; a file that exists but cannot
// be read (no regular file, too large) is left alone and gives false.
QString ayaroku(const QString &bolum, const QString &anahtar, const QString &dosya);
bool ayaryaz(const QString &bolum, const QString &anahtar, const QString &deger, const QString &dosya);

} // namespace kvz
