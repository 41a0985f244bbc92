/*
 * Reads the SQL Server settings from the local SQLite file, turns them into one ODBC connection
 * text and opens the named QODBC connections with it; the retry window baglan comes up when the
 * first one stays closed. Data flows ayarlariOku, then baglantiOznitelikleri, then odbcMetni, then
 * sunucuyaBaglan, which builds the text once and reuses it for every connection. Two pieces of
 * state are shared: s_deneme counts open attempts, and s_pencere holds the single retry window.
 * The window's timer only reads whether the second connection is open, and closing the window runs
 * programiBitir.
 */
#include "sqlsunucu.h"

#include "etkilesim.h"
#include "gorunum.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kvz {

namespace {

// Raised just before each db.open(), so connections skipped for a text that cannot be built are
// not counted.
int s_deneme = 0;

// The row whose id is '1' of a table of the local database: its values by column name,
// nothing when the table or the row is missing.
QSqlRecord ilkSatir(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return {};
    q.addBindValue(QStringLiteral("1"));
    // An empty record makes every alan() lookup below give an empty string, because indexOf then
    // returns -1.
    if (!q.exec() || !q.next())
        return {};
    return q.record();
}

QString alan(const QSqlRecord &r, const char *ad)
{
    const int i = r.indexOf(QString::fromLatin1(ad));
    // A missing column and a NULL value both give an empty string, so a partial table empties only
    // those fields.
    return i < 0 || r.isNull(i) ? QString() : r.value(i).toString();
}

} // namespace

namespace Module1 {

SqlSunucuAyarlari ayarlariOku(const QString &klasor)
{
    SqlSunucuAyarlari a;
    const QString dosya = QDir(klasor).filePath(QString::fromLatin1(yerelVeritabaniDosyasi));
    if (!QFileInfo(dosya).isFile())
        return a;
    const QString ad = QStringLiteral("yerelveritabani");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
        db.setDatabaseName(dosya);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            const QSqlRecord s = ilkSatir(db, QStringLiteral("SELECT * FROM server WHERE id = ?"));
            a.server = alan(s, "server");
            a.sql = alan(s, "sql");
            a.kuladi = alan(s, "kuladi");
            a.sifre = alan(s, "sifre");
            const QSqlRecord i = ilkSatir(db, QStringLiteral("SELECT * FROM instan WHERE id = ?"));
            a.insname = alan(i, "insname");
            a.inskullan = alan(i, "inskullan");
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(ad);
    return a;
}

std::optional<QString> odbcDegeri(const QString &deger)
{
    // For example, "p;w=x" becomes "{p;w=x}", while "a}b" gives nothing.
    if (deger.contains(u'{') || deger.contains(u'}'))
        return std::nullopt;
    return u'{' + deger + u'}';
}

OdbcOznitelikleri baglantiOznitelikleri(const SqlSunucuAyarlari &a)
{
    // A server name "host,port" names the port too; the driver takes it as a keyword
    // of its own.
    QString sunucu = a.server, port;
    // For example, "db.local, 1433" gives SERVER "db.local" and PORT "1433". "host,abc",
    // "host,70000" and ",1433" are kept whole as SERVER.
    const qsizetype virgul = sunucu.lastIndexOf(u',');
    if (virgul > 0) {
        bool sayi = false;
        const int p = sunucu.mid(virgul + 1).trimmed().toInt(&sayi);
        if (sayi && p > 0 && p < 65536) {
            port = QString::number(p);
            sunucu = sunucu.left(virgul).trimmed();
        }
    }
    OdbcOznitelikleri o{{QStringLiteral("DRIVER"), QString::fromLatin1(odbcSurucusu)},
                        {QStringLiteral("SERVER"), sunucu}};
    if (!port.isEmpty())
        o.append({QStringLiteral("PORT"), port});
    o.append({QStringLiteral("UID"), a.kuladi});
    o.append({QStringLiteral("PWD"), a.sifre});
    o.append({QStringLiteral("DATABASE"), a.sql});
    o.append({QStringLiteral("ClientCharset"), QStringLiteral("UTF-8")});
    return o;
}

std::optional<QString> odbcMetni(const OdbcOznitelikleri &o)
{
    QString metin;
    // The first value that cannot be carried aborts the whole text, so a partial connection string
    // is never produced.
    for (const auto &[anahtar, deger] : o) {
        const auto d = odbcDegeri(deger);
        if (!d)
            return std::nullopt;
        metin += anahtar + u'=' + *d + u';';
    }
    return metin;
}

void sunucuyaBaglan()
{
    // Settings that are missing still give a text, with empty braces, so an open is still
    // attempted with them.
    const auto metin = odbcMetni(baglantiOznitelikleri(ayarlariOku()));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const char *ad : sqlBaglantilari) {
        const QString baglanti = QString::fromLatin1(ad);
        // An existing connection is fetched without opening it; it is closed first so that isOpen
        // afterwards reflects only this attempt.
        QSqlDatabase db = QSqlDatabase::contains(baglanti) ? QSqlDatabase::database(baglanti, false)
                                                           : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), baglanti);
        db.close();
        if (!metin)
            continue; // settings the driver cannot take: the connection stays closed
        db.setDatabaseName(*metin);
        // One second to log in and one for each request after it.
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=1;SQL_ATTR_CONNECTION_TIMEOUT=1"));
        ++s_deneme;
        // The result is ignored; callers learn the outcome only through isOpen.
        db.open();
    }
    QApplication::restoreOverrideCursor();
    // Only the first connection decides whether baglan is shown. When the text could not be built,
    // all connections stay closed, so the window appears.
    if (!QSqlDatabase::database(QString::fromLatin1(sqlBaglantilari[0]), false).isOpen())
        baglan::goster();
}

int denemeSayisi()
{
    return s_deneme;
}

} // namespace Module1

// ---- baglan ----

QPointer<baglan> baglan::s_pencere;

namespace {

bool ikinciBaglantiAcik()
{
    return QSqlDatabase::database(QString::fromLatin1(sqlBaglantilari[1]), false).isOpen();
}

} // namespace

std::function<void()> &baglan::programiBitir()
{
    // By default this ends the event loop with code 0. closeEvent skips the call when the function
    // has been emptied.
    static std::function<void()> f = [] { QCoreApplication::exit(0); };
    return f;
}

baglan *baglan::goster()
{
    // The QPointer becomes null once the WA_DeleteOnClose window is deleted, so a new one is
    // built; otherwise the existing window is raised again.
    if (!s_pencere)
        s_pencere = new baglan;
    s_pencere->show();
    s_pencere->raise();
    return s_pencere;
}

baglan::baglan()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("baglan"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sunucuya Bağlanılamadı"));
    setWindowIcon(QIcon(QStringLiteral(":/kvz/simge.svg")));
    sabitBoyut(this, 4620, 1656);

    auto *resim = new QLabel(this);
    yerlestir(resim, 0, 0, 1332, 1332);
    resim->setAlignment(Qt::AlignCenter);
    resim->setPixmap(QIcon::fromTheme(QStringLiteral("network-server"), QIcon(QStringLiteral(":/kvz/uyari.svg")))
                         .pixmap(tw(1332) - 16));

    auto *yazi = new QLabel(QStringLiteral("SQL Server bağlantısı kurulamadı."), this);
    yerlestir(yazi, 1440, 240, 3060, 600);
    yazi->setWordWrap(true);

    m_ayarlar = new QPushButton(QStringLiteral("Ayarlar"), this);
    yerlestir(m_ayarlar, 1845, 1080, 1230, 465);
    m_baglan = new QPushButton(QStringLiteral("Bağlan"), this);
    yerlestir(m_baglan, 3150, 1080, 1320, 465);
    m_baglan->setDefault(true);

    // The settings live in the local database file; there is no window to edit them.
    connect(m_ayarlar, &QPushButton::clicked, this, [] {
        sistemMesaji(QStringLiteral("Sunucu ayarları program klasöründeki \"%1\" dosyasında tutulur:\n%2")
                         .arg(QString::fromLatin1(yerelVeritabaniDosyasi),
                              QDir::toNativeSeparators(programDosyasi(QString::fromLatin1(yerelVeritabaniDosyasi)))),
                     QStringLiteral("Ayarlar"), Simge::Bilgi);
    });
    connect(m_baglan, &QPushButton::clicked, this, [this] {
        // Disabled for the attempt; the next timer tick enables it again while the second
        // connection is still closed.
        m_baglan->setEnabled(false);
        Module1::sunucuyaBaglan();
    });

    if (ikinciBaglantiAcik())
        m_baglan->setEnabled(false);
    m_zamanlayici.setInterval(10);
    connect(&m_zamanlayici, &QTimer::timeout, this, &baglan::Timer1Tick);
    m_zamanlayici.start();
    ortala(this);
}

void baglan::Timer1Tick()
{
    // Closing goes through closeEvent, so a second connection that opens here also ends the
    // program.
    if (ikinciBaglantiAcik())
        close();
    else
        m_baglan->setEnabled(true);
}

void baglan::closeEvent(QCloseEvent *e)
{
    // Stopped first, so no further tick reaches a window that is about to be deleted.
    m_zamanlayici.stop();
    e->accept();
    if (programiBitir())
        programiBitir()();
}

} // namespace kvz
