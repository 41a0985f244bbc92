// XLS workbooks read back by an independent reader (xlrd under Debian's own Python).

#include "denemeliste.h"

#include "register/cikti/xlsyazici.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvz;
using namespace kvz::test;

namespace {

// Every sheet with its cells, merged ranges, whether the header cells are bold, and what
// the reader complained about.
const QString okuyucu = QStringLiteral(R"(
import io, json, sys, xlrd
log = io.StringIO()
wb = xlrd.open_workbook(sys.argv[1], formatting_info=True, logfile=log)
out = {"uyarilar": log.getvalue(), "biff": wb.biff_version, "sayfalar": []}
for sh in wb.sheets():
    satirlar = [[sh.cell_value(r, c) for c in range(sh.ncols)] for r in range(sh.nrows)]
    turler = sorted({sh.cell_type(r, c) for r in range(sh.nrows) for c in range(sh.ncols)})
    kalin = [bool(wb.font_list[wb.xf_list[sh.cell_xf_index(r, c)].font_index].weight >= 700)
             for r in range(min(3, sh.nrows)) for c in range(sh.ncols) if sh.cell_type(r, c) == xlrd.XL_CELL_TEXT]
    out["sayfalar"].append({"ad": sh.name, "satirlar": satirlar, "turler": turler, "kalin": kalin,
                            "birlesik": [list(m) for m in sh.merged_cells]})
sys.stdout.write(json.dumps(out))
)");

QJsonObject oku(const QString &dosya)
{
    return pythonCalistir(okuyucu, dosya).object();
}

} // namespace

class TstXlsYazici : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
            QSKIP("/usr/bin/python3 is missing");
    }

    // Bands, captions and every cell, Turkish letters, symbols, characters outside the
    // basic plane, long texts across several records, empty cells.
    void hucrelerAyniOkunur()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("liste.xls"));
        const DenemeListe l = ornekListe();
        QString hata;
        QVERIFY2(xlsYaz(l, yol, &hata), qPrintable(hata));
        const QJsonObject o = oku(yol);
        QVERIFY(!o.isEmpty());
        QCOMPARE(o.value("uyarilar").toString(), QString());
        QCOMPARE(o.value("biff").toInt(), 80);
        const QJsonArray sayfalar = o.value("sayfalar").toArray();
        QCOMPARE(sayfalar.size(), 1);
        const QJsonObject s = sayfalar.at(0).toObject();
        QCOMPARE(s.value("ad").toString(), QStringLiteral("Sayfa1"));
        QCOMPARE(metinTablosu(s.value("satirlar").toArray()), l.hucreler());
        // Only text cells and blanks.
        QCOMPARE(s.value("turler").toArray(), QJsonArray({0, 1}));
        // The band of the first two columns spans both: rows 0-0, columns 0-1.
        QCOMPARE(s.value("birlesik").toArray(), QJsonArray({QJsonArray({0, 1, 0, 2})}));
        // The band and caption cells are bold, the first row of the list is not.
        QJsonArray kalin;
        for (int i = 0; i < 3 + 4; ++i)
            kalin << true;
        for (int i = 0; i < 4; ++i)
            kalin << false;
        QCOMPARE(s.value("kalin").toArray(), kalin);
    }

    // Past one sheet's rows the list goes on on the next sheet, with its own band and
    // caption rows; no row is lost at the seam.
    void ikiSayfa()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("uzun.xls"));
        DenemeListe l = ornekListe();
        l.uretilenSatir = xlsSayfaVeriSatiri + 3;
        l.uret = [](qsizetype r, int s) { return s == 1 && r % 5 == 0 ? QString() : QStringLiteral("%1-%2 ığüşöçİ").arg(r).arg(s); };
        QVERIFY(xlsYaz(l, yol));
        const QJsonObject o = oku(yol);
        QCOMPARE(o.value("uyarilar").toString(), QString());
        const QJsonArray sayfalar = o.value("sayfalar").toArray();
        QCOMPARE(sayfalar.size(), 2);
        QCOMPARE(sayfalar.at(1).toObject().value("ad").toString(), QStringLiteral("Sayfa2"));
        const QList<QStringList> ilk = metinTablosu(sayfalar.at(0).toObject().value("satirlar").toArray());
        QCOMPARE(ilk.size(), xlsSayfaSatiri);
        QCOMPARE(ilk, l.hucreler(0, xlsSayfaVeriSatiri));
        QCOMPARE(metinTablosu(sayfalar.at(1).toObject().value("satirlar").toArray()),
                 l.hucreler(xlsSayfaVeriSatiri, l.uretilenSatir));
    }

    // An empty list still gives a workbook with its band and caption rows.
    void bosListe()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("bos.xls"));
        DenemeListe l = ornekListe();
        l.satirlar.clear();
        QVERIFY(xlsYaz(l, yol));
        const QJsonObject o = oku(yol);
        QCOMPARE(o.value("uyarilar").toString(), QString());
        const QJsonArray sayfalar = o.value("sayfalar").toArray();
        QCOMPARE(sayfalar.size(), 1);
        QCOMPARE(metinTablosu(sayfalar.at(0).toObject().value("satirlar").toArray()), l.hucreler());
    }

    // A file that cannot be written is reported, and an existing file is left as it was.
    void yazilamayanDosya()
    {
        QTemporaryDir d;
        QString hata;
        QVERIFY(!xlsYaz(ornekListe(), d.filePath(QStringLiteral("yok/liste.xls")), &hata));
        QVERIFY(!hata.isEmpty());

        DenemeListe genis = ornekListe();
        for (int i = 0; i < xlsSutunSiniri; ++i)
            genis.sutunlar << DenemeListe::Sutun{QStringLiteral("S%1").arg(i), 9, QString(), 40};
        const QString yol = d.filePath(QStringLiteral("eski.xls"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("eski");
        f.close();
        QVERIFY(!xlsYaz(genis, yol, &hata));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("eski"));
    }
};

QTEST_MAIN(TstXlsYazici)
#include "tst_xlsyazici.moc"
