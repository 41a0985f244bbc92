#pragma once
// The SQL Server session (Module1): connection settings from the local database file
// "data.dbs" of the program folder, three connections through the FreeTDS ODBC driver
// with one-second time-outs, and the retry window baglan. No road of the start-up leads
// here: the program runs on its MySQL session; only baglan's "Bağlan" calls the connect
// again.
//
// The settings travel to the driver one ODBC keyword at a time, each value in braces, so
// a stored value holding ';' or '=' stays one value and cannot add a keyword. A brace
// cannot be carried: unixODBC's driver manager ends a braced value at the first '}' and
// reads what follows as keywords of its own (a later DRIVER= wins), and FreeTDS ends it
// at the first "};" (neither knows "}}"). A value holding '{' or '}' is not sent at all:
// the connection is then not attempted.

#include "ayarlar.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace kvz {

inline constexpr const char *yerelVeritabaniDosyasi = "data.dbs";
// Names of the three connections.
inline constexpr const char *sqlBaglantilari[3] = {"sqlbaglanti1", "sqlbaglanti2", "sqlbaglanti3"};
// The ODBC driver, as unixODBC registers it.
inline constexpr const char *odbcSurucusu = "FreeTDS";

struct SqlSunucuAyarlari {
    // Table `server`, the row whose id is '1'.
    QString server;  // server name; "host,port" names a port too
    QString sql;     // database name
    QString kuladi;  // login name
    QString sifre;   // password
    // Table `instan`, the row whose id is '1': read and kept, nothing uses them.
    QString insname;
    QString inskullan;
};

using OdbcOznitelikleri = QList<QPair<QString, QString>>;

namespace Module1 {

// Reads "data.dbs" of the folder: the file is opened read-only, never created; whatever
// cannot be read stays empty.
SqlSunucuAyarlari ayarlariOku(const QString &klasor = programKlasoru());
// The connection's ODBC keywords with their values, in order.
OdbcOznitelikleri baglantiOznitelikleri(const SqlSunucuAyarlari &a);
// One value inside a connection text: in braces; nothing when it holds '{' or '}'.
std::optional<QString> odbcDegeri(const QString &deger);
// The keywords joined into the connection text the driver receives; nothing when a
// value cannot be carried.
std::optional<QString> odbcMetni(const OdbcOznitelikleri &o);
// Reads the settings and opens the three connections; when the first does not open,
// shows baglan (without waiting). Nothing is reported: every step ignores its errors.
void sunucuyaBaglan();
// Connection attempts made so far: three for each connect whose settings can be sent.
int denemeSayisi();

} // namespace Module1

// The retry window: "Bağlan" runs the connect again; a 10 ms timer closes the window
// once the second connection is open and enables "Bağlan" otherwise. Closing the window,
// by the timer or by the user, ends the program.
class baglan : public QWidget {
    Q_OBJECT
public:
    // The window, made and shown when missing.
    static baglan *goster();
    // The window while it exists.
    static baglan *acik() { return s_pencere; }
    // What ending the program does; tests replace it.
    static std::function<void()> &programiBitir();

    QPushButton *baglanDugmesi() const { return m_baglan; }
    QPushButton *ayarlarDugmesi() const { return m_ayarlar; }
    const QTimer &zamanlayici() const { return m_zamanlayici; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    baglan();
    void Timer1Tick();

    QPushButton *m_ayarlar = nullptr;
    QPushButton *m_baglan = nullptr;
    QTimer m_zamanlayici;
    static QPointer<baglan> s_pencere;
};

} // namespace kvz
