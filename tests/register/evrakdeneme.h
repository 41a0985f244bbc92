#pragma once
// Shared by the register's database tests: records written straight into the tables or
// handed to the save as the windows give them, single values read back, the main window
// they work on and the base of their test classes, and a trigger that makes the
// server refuse every change of an incoming record (as a locked or broken table would).

#include "anapencere.h"
#include "evrakkayit.h"
#include "register/liste/listeizgara.h"
#include "support/testortami.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace kvz::test {

// An incoming record; gives its id.
inline QString gelenYaz(qlonglong kayitno, const QString &evrakno, const QString &durum = QStringLiteral("0"),
                        const QString &cikis = QStringLiteral("0"), const QString &sgtarih = QStringLiteral("20250110"))
{
    return QString::number(Oturum::ekle(
        Oturum::ana(),
        QStringLiteral("INSERT INTO gevrak (kayitno, evrakno, gyer, gtarih, vnetno, bturu, ack, starih, sgtarih, per, "
                       "cikis, durum) VALUES (?, ?, 'Ankara Valiliği', '2024.3.5', 'U-7', 'Genelge', 'açıklama', "
                       "'20240305', ?, 'Ayşe', ?, ?)"),
        {kayitno, evrakno, sgtarih, cikis, durum}));
}

// An outgoing record of incoming record `gid`; gives its id.
inline QString cikisYaz(const QString &gid, qlonglong kayitno, const QString &evrakno,
                        const QString &durum = QStringLiteral("0"))
{
    return QString::number(Oturum::ekle(
        Oturum::ana(),
        QStringLiteral("INSERT INTO gevrak2 (gid, gkayitno, kayitno, gevrakno, evrakno, gyer, gtarih, vnetno, bturu, "
                       "ack, starih, sgtarih, per, durum) VALUES (?, 9, ?, 'E-9', ?, 'İzmir Valiliği', '2024.4.1', "
                       "'U-7', 'Genelge', '', '20240401', '20250110', 'Ayşe', ?)"),
        {gid, kayitno, evrakno, durum}));
}

// The fields of an incoming record as the entry window gives them to the save: those
// gelenYaz writes, with document number `evrakno` and sender `gyer`.
inline GelenEvrakBilgisi gelenBilgisi(const QString &evrakno, const QString &gyer = QStringLiteral("Ankara Valiliği"))
{
    GelenEvrakBilgisi b;
    b.evrakno = evrakno;
    b.gyer = gyer;
    b.gtarih = QDate(2024, 3, 5);
    b.sgtarih = QDate(2025, 1, 10);
    b.vnetno = QStringLiteral("U-7");
    b.bturu = QStringLiteral("Genelge");
    b.ack = QStringLiteral("açıklama");
    return b;
}

// The fields of an exit of incoming record `gid` (register number `gkayitno`, document
// number `gevrakno`) as the exit window gives them to the save: those cikisYaz writes,
// with document number `evrakno`.
inline GidenEvrakBilgisi gidenBilgisi(const QString &gid, const QString &gkayitno, const QString &gevrakno,
                                      const QString &evrakno)
{
    GidenEvrakBilgisi b;
    b.gid = gid;
    b.gkayitno = gkayitno;
    b.gevrakno = gevrakno;
    b.gsgtarih = QStringLiteral("20250110");
    b.evrakno = evrakno;
    b.gyer = QStringLiteral("İzmir Valiliği");
    b.gtarih = QDate(2024, 4, 1);
    b.vnetno = QStringLiteral("U-7");
    b.bturu = QStringLiteral("Genelge");
    b.ack = QStringLiteral(""); // as the window's box gives it: empty, not NULL
    return b;
}

// One value of the first row of a query.
inline QString vtDeger(const QString &sql, const QVariantList &degerler = {})
{
    const Kayitkumesi k = Oturum::sec(Oturum::ana(), sql, degerler);
    return k.bos() ? QString() : k.metin(0, k.sutunlar().first());
}

inline QString gelenSutun(const QString &id, const char *sutun)
{
    // Column names come from the tests themselves.
    return vtDeger(QStringLiteral("SELECT %1 FROM gevrak WHERE id = ?").arg(QLatin1String(sutun)), {id});
}

inline QString cikisSutun(const QString &id, const char *sutun)
{
    return vtDeger(QStringLiteral("SELECT %1 FROM gevrak2 WHERE id = ?").arg(QLatin1String(sutun)), {id});
}

inline int satirSayisi(const char *tablo)
{
    return vtDeger(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tablo))).toInt();
}

// While it lives, the server refuses every UPDATE of gevrak.
class GelenGuncellemeEngeli {
public:
    GelenGuncellemeEngeli()
    {
        kaldir();
        QSqlQuery q(yonetici());
        if (!q.exec(QStringLiteral("CREATE TRIGGER deneme_engel BEFORE UPDATE ON gevrak FOR EACH ROW "
                                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'deneme'")))
            qFatal("trigger: %s", qPrintable(q.lastError().text()));
    }
    ~GelenGuncellemeEngeli() { kaldir(); }
    static void kaldir() { QSqlQuery(yonetici()).exec(QStringLiteral("DROP TRIGGER IF EXISTS deneme_engel")); }
};

// An entry window as a user sees it: its controls by name, the visible "Kaydet".
template <typename P>
struct GirisPenceresi {
    std::unique_ptr<P> p;
    explicit GirisPenceresi(AnaPencere *ana)
        : p(std::make_unique<P>(ana))
    {
        p->show();
    }
    QLineEdit *kutu(const char *ad) const { return p->template findChild<QLineEdit *>(QString::fromLatin1(ad)); }
    QDateEdit *tarih(const char *ad) const { return p->template findChild<QDateEdit *>(QString::fromLatin1(ad)); }
    QComboBox *grp() const { return p->template findChild<QComboBox *>(QStringLiteral("grp")); }
    QPlainTextEdit *ack() const { return p->template findChild<QPlainTextEdit *>(QStringLiteral("ack")); }
    QPushButton *dugme(const char *ad) const { return p->template findChild<QPushButton *>(QString::fromLatin1(ad)); }
    QString eskievrno() const { return p->template findChild<QLabel *>(QStringLiteral("eskievrno"))->text(); }
    void kaydet() const
    {
        QPushButton *b = dugme("chameleonButton2")->isVisible() ? dugme("chameleonButton2") : dugme("chameleonButton1");
        QTest::mouseClick(b, Qt::LeftButton);
    }
    bool kapandi() const { return !p->isVisible() && p->result() == QDialog::Accepted; }
};

// The database session, a program folder and a logged-in user for the whole test program.
class VtOrtami {
public:
    void basla()
    {
        klasor = std::make_unique<ProgramKlasoru>();
        vtAc();
        Oturum::aktifkullanici = QStringLiteral("Şükrü Işık");
        Oturum::aktifyetki = QStringLiteral("1111111");
        Oturum::calisanAyarla(Oturum::aktifkullanici);
    }
    // Empty tables, a fresh main window and an empty record of questions.
    void yenile()
    {
        GelenGuncellemeEngeli::kaldir();
        tablolariBosalt();
        Oturum::aktifyetki = QStringLiteral("1111111");
        ana.reset();
        ana = std::make_unique<AnaPencere>();
        etkilesim.temizle();
        etkilesim.mesajCevaplari.clear();
        etkilesim.acilanPencereler.clear();
    }
    void bitir()
    {
        ana.reset();
        GelenGuncellemeEngeli::kaldir();
        Oturum::kapat();
    }

    std::unique_ptr<ProgramKlasoru> klasor;
    std::unique_ptr<AnaPencere> ana;
    KayitliEtkilesim etkilesim;
};

// Base of the test classes that work in `o`: opened once for the program (skipped
// without the test database), renewed before each test, closed at the end. A class with
// steps of its own writes the slot again and calls o's step in it.
class EvrakTesti : public QObject {
    Q_OBJECT
protected:
    VtOrtami o;
private slots:
    void initTestCase()
    {
        KVZ_VT_GEREKLI();
        o.basla();
    }
    void init() { o.yenile(); }
    void cleanupTestCase() { o.bitir(); }
};

} // namespace kvz::test
