// XLS workbooks read back by an independent reader (xlrd under Debian's own Python).

#include "denemeliste.h"

#include "register/cikti/xlsyazici.h"

#include <QFile>
#include <QJsonObject>
#include <QStandardPaths>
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
# The strings of the shared-string table: xlrd keeps them only when loading on demand.
dizgiler = len(xlrd.open_workbook(sys.argv[1], on_demand=True, logfile=io.StringIO())._sharedstrings)
out = {"uyarilar": log.getvalue(), "biff": wb.biff_version, "dizgiler": dizgiler, "sayfalar": []}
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

// ssconvert(tur, hedef) of the scripts below: the workbook (first argument) converted by
// Gnumeric's ssconvert, without a display, with its settings in memory, stopped after a
// minute.
const QString ssconvert = QStringLiteral(R"(
import os, subprocess, sys, tempfile
def ssconvert(tur, hedef):
    ortam = dict(os.environ, HOME=os.path.dirname(hedef), GSETTINGS_BACKEND="memory", DISPLAY="", LANG="C.UTF-8")
    subprocess.run(["ssconvert", "-T", tur, sys.argv[1], hedef], env=ortam, timeout=60,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
)");

// The workbook as Gnumeric reads it: ssconvert turns it into Gnumeric's own file, from
// which come each row's height in points (rows at the default height left out) and each
// cell's text with whether it is shown wrapped.
const QString gnumericOkuyucu = ssconvert + QStringLiteral(R"(
import gzip, json, xml.etree.ElementTree as ET
with tempfile.TemporaryDirectory() as d:
    hedef = os.path.join(d, "kitap.gnumeric")
    ssconvert("Gnumeric_XmlIO:sax", hedef)
    with open(hedef, "rb") as f:
        veri = f.read()
if veri[:2] == b"\x1f\x8b":
    veri = gzip.decompress(veri)
sayfa = ET.fromstring(veri).find("{*}Sheets/{*}Sheet")
rows = sayfa.find("{*}Rows")
out = {"varsayilan": float(rows.get("DefaultSizePts")), "yukseklik": {}, "hucreler": {}}
for r in rows.findall("{*}RowInfo"):
    for i in range(int(r.get("No")), int(r.get("No")) + int(r.get("Count", "1"))):
        out["yukseklik"][str(i)] = float(r.get("Unit"))
sarili = []
for b in sayfa.findall("{*}Styles/{*}StyleRegion"):
    if b.find("{*}Style").get("WrapText") == "1":
        sarili.append([int(b.get(k)) for k in ("startCol", "startRow", "endCol", "endRow")])
for c in sayfa.findall("{*}Cells/{*}Cell"):
    r, k = int(c.get("Row")), int(c.get("Col"))
    out["hucreler"]["%d,%d" % (r, k)] = {"metin": c.text or "", "sarili": any(
        a[0] <= k <= a[2] and a[1] <= r <= a[3] for a in sarili)}
sys.stdout.write(json.dumps(out))
)");

// The workbook as Gnumeric prints it: ssconvert renders its sheets to a PDF, whose text
// pdftotext gives, so only what shows in the cells is read back.
const QString gnumericBaskisi = ssconvert + QStringLiteral(R"(
import json
with tempfile.TemporaryDirectory() as d:
    pdf = os.path.join(d, "kitap.pdf")
    ssconvert("Gnumeric_pdf:pdf_assistant", pdf)
    metin = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, timeout=60, check=True).stdout
sys.stdout.write(json.dumps({"metin": metin.decode("utf-8")}))
)");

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

    // Cells with line breaks: Gnumeric shows them wrapped, each row as tall as its cell
    // with the most lines, and the rows without breaks keep the default height.
    void cokSatirliHucreler()
    {
        if (!QFile::exists(QStringLiteral("/usr/bin/ssconvert")))
            QSKIP("ssconvert (gnumeric) is missing");
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("satirlar.xls"));
        DenemeListe l = ornekListe();
        l.satirlar = {
            {QStringLiteral("1"), QStringLiteral("tek satır"), QStringLiteral("bir\nİki\nÜç"), QStringLiteral("a\nb")},
            {QStringLiteral("2"), QStringLiteral("iki\r\nsatır"), QString(), QStringLiteral("düz")},
            {QStringLiteral("3"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")},
        };
        QVERIFY(xlsYaz(l, yol));
        const QJsonObject o = pythonCalistir(gnumericOkuyucu, yol).object();
        QVERIFY(!o.isEmpty());
        const double satir = o.value("varsayilan").toDouble();
        QVERIFY(satir > 10 && satir < 16);
        const QJsonObject yukseklik = o.value("yukseklik").toObject();
        QCOMPARE(yukseklik.value("2").toDouble(), 3 * satir);
        QCOMPARE(yukseklik.value("3").toDouble(), 2 * satir);
        QVERIFY(!yukseklik.contains("4") || yukseklik.value("4").toDouble() == satir);
        const QJsonObject h = o.value("hucreler").toObject();
        const QJsonObject ucSatir = h.value("2,2").toObject();
        QCOMPARE(ucSatir.value("metin").toString().split(u'\n'),
                 (QStringList{QStringLiteral("bir"), QStringLiteral("İki"), QStringLiteral("Üç")}));
        QVERIFY(ucSatir.value("sarili").toBool());
        QVERIFY(h.value("3,1").toObject().value("sarili").toBool());
        QVERIFY(!h.value("4,1").toObject().value("sarili").toBool());
    }

    // A description longer than its narrow column wraps onto as many lines as it needs:
    // the row is made that tall and the cell shows its lines from the top, so that every
    // word of it shows when Gnumeric prints the sheet, the first and the last line too.
    void sarilanAciklama_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("kelime");
        QTest::addColumn<bool>("kirilmali"); // with a line break of its own too
        QTest::newRow("narrow column") << 90 << 24 << false;
        QTest::newRow("wide column") << 200 << 60 << false;
        QTest::newRow("with a line break") << 120 << 30 << true;
    }
    void sarilanAciklama()
    {
        QFETCH(int, genislik);
        QFETCH(int, kelime);
        QFETCH(bool, kirilmali);
        if (!QFile::exists(QStringLiteral("/usr/bin/ssconvert")) || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("ssconvert (gnumeric) or pdftotext is missing");
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("aciklama.xls"));
        DenemeListe l;
        l.sutunlar = {{QStringLiteral("Kayıt No"), 1, QStringLiteral("Evrak"), 70},
                      {QStringLiteral("AÇIKLAMA"), 2, QStringLiteral("Diğer"), genislik},
                      {QStringLiteral("Sonraki"), 3, QStringLiteral("Son"), 90}};
        QStringList kelimeler;
        for (int i = 0; i < kelime; ++i)
            kelimeler << QStringLiteral("Şığ%1ö").arg(i, 2, 10, QLatin1Char('0'));
        QString aciklama = kelimeler.join(u' ');
        if (kirilmali)
            aciklama.replace(QStringLiteral(" Şığ10ö "), QStringLiteral("\nŞığ10ö "));
        l.satirlar = {{QStringLiteral("1"), aciklama, QStringLiteral("yan")},
                      {QStringLiteral("2"), QStringLiteral("kısa"), QStringLiteral("alt")}};
        QVERIFY(xlsYaz(l, yol));

        const QJsonObject o = pythonCalistir(gnumericOkuyucu, yol).object();
        QVERIFY(!o.isEmpty());
        const double satir = o.value("varsayilan").toDouble();
        const QJsonObject yukseklik = o.value("yukseklik").toObject();
        QVERIFY2(yukseklik.value("2").toDouble() >= 3 * satir, qPrintable(QString::number(yukseklik.value("2").toDouble())));
        QVERIFY(!yukseklik.contains("3") || yukseklik.value("3").toDouble() == satir);
        QVERIFY(o.value("hucreler").toObject().value("2,1").toObject().value("sarili").toBool());

        const QString gorunen = pythonCalistir(gnumericBaskisi, yol).object().value("metin").toString();
        QVERIFY(gorunen.contains(QStringLiteral("yan")));
        QVERIFY(gorunen.contains(QStringLiteral("alt")));
        for (const QString &k : std::as_const(kelimeler))
            QVERIFY2(gorunen.count(k) == 1, qPrintable(k + QStringLiteral(" in: ") + gorunen));
    }

    // One text in a narrow and in a wide column, row after row: it wraps in the narrow one
    // only, each time, whichever column it was met in before.
    void ayniMetinIkiGenislikte()
    {
        if (!QFile::exists(QStringLiteral("/usr/bin/ssconvert")))
            QSKIP("ssconvert (gnumeric) is missing");
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("genislik.xls"));
        const QString metin = QStringLiteral("Şığ00ö Şığ01ö Şığ02ö Şığ03ö Şığ04ö Şığ05ö");
        const QString kisa = QStringLiteral("x");
        DenemeListe l;
        l.sutunlar = {{QStringLiteral("Dar"), 1, QStringLiteral("Evrak"), 90},
                      {QStringLiteral("Geniş"), 2, QStringLiteral("Diğer"), 600}};
        l.satirlar = {{metin, kisa}, {kisa, metin}, {metin, kisa}, {kisa, metin}, {metin, metin}, {kisa, metin}};
        QVERIFY(xlsYaz(l, yol));
        const QJsonObject o = pythonCalistir(gnumericOkuyucu, yol).object();
        QVERIFY(!o.isEmpty());
        const double satir = o.value("varsayilan").toDouble();
        const QJsonObject yukseklik = o.value("yukseklik").toObject();
        const QJsonObject h = o.value("hucreler").toObject();
        for (int r = 0; r < l.satirlar.size(); ++r) {
            const QString no = QString::number(r + 2);
            const bool dar = l.satirlar[r][0] == metin;
            const double boy = yukseklik.contains(no) ? yukseklik.value(no).toDouble() : satir;
            QVERIFY2(dar ? boy >= 3 * satir : boy == satir, qPrintable(no + QStringLiteral(": ") + QString::number(boy)));
            QCOMPARE(h.value(no + QStringLiteral(",0")).toObject().value("sarili").toBool(), dar);
            QVERIFY(!h.value(no + QStringLiteral(",1")).toObject().value("sarili").toBool());
        }
    }

    // A text longer than a cell holds is cut at 32,767 characters, but never between the
    // two halves of a character outside the basic plane.
    void uzunMetinKesilir_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("kalan");
        const QString a(xlsHucreSiniri - 1, u'a');
        QTest::newRow("emojide") << a + QStringLiteral("😀 sonrası") << a;
        QTest::newRow("emojiden sonra") << a.left(xlsHucreSiniri - 2) + QStringLiteral("😀b") << a.left(xlsHucreSiniri - 2) + QStringLiteral("😀");
        QTest::newRow("duz metin") << QString(xlsHucreSiniri + 5, u'ş') << QString(xlsHucreSiniri, u'ş');
    }
    void uzunMetinKesilir()
    {
        QFETCH(QString, metin);
        QFETCH(QString, kalan);
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("uzun.xls"));
        DenemeListe l = ornekListe();
        l.satirlar = {{QStringLiteral("1"), metin, QStringLiteral("😀"), QStringLiteral("son")}};
        QVERIFY(xlsYaz(l, yol));
        const QJsonObject o = oku(yol);
        QVERIFY(!o.isEmpty());
        QCOMPARE(o.value("uyarilar").toString(), QString());
        const QList<QStringList> t = metinTablosu(o.value("sayfalar").toArray().at(0).toObject().value("satirlar").toArray());
        QCOMPARE(t.size(), 3);
        QCOMPARE(t[2][1].size(), kalan.size());
        QVERIFY(t[2][1] == kalan);
        QCOMPARE(t[2][2], QStringLiteral("😀"));
    }

    // Identical texts share one string of the table, captions and cells alike, on every
    // sheet; every cell still reads back its own text.
    void ortakDizgiler()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("ortak.xls"));
        DenemeListe l = ornekListe();
        l.uretilenSatir = 3000;
        const QStringList yerler{QStringLiteral("İSTANBUL Valiliği"), QStringLiteral("Geliş"), QStringLiteral("Ankara")};
        l.uret = [&](qsizetype r, int s) {
            switch (s) {
            case 0: return QString::number(r % 10);
            case 1: return r % 7 == 0 ? QString() : QStringLiteral("Evrak No"); // a caption's text
            case 2: return yerler[r % 3];
            default: return QStringLiteral("açıklama %1").arg(r % 50);
            }
        };
        QVERIFY(xlsYaz(l, yol));
        const QJsonObject o = oku(yol);
        QCOMPARE(o.value("uyarilar").toString(), QString());
        QCOMPARE(metinTablosu(o.value("sayfalar").toArray().at(0).toObject().value("satirlar").toArray()), l.hucreler());
        // Bands 3 (one is "Geliş"), captions 4 ("Evrak No" among them), digits 10,
        // places 2 more, descriptions 50.
        QCOMPARE(o.value("dizgiler").toInt(), 3 + 4 + 10 + 2 + 50);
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
