// Fonts, string widths, free text, cells (wrapping, borders, alignment) and the
// watermark; Turkish text read back with pdftotext.

#include "pdfaraclari.h"

#include "support/testortami.h"

#include <QTemporaryDir>

using namespace kvz;
using namespace pdftest;

// Every drawing test goes through icerik, which gives each PDF its own numbered file in one
// temporary directory that lasts as long as the test object. The later checks (PDF_SAGLAM,
// nesneler, pdftotext, kelimeler) then read that file back from m_son.
class TstPdfYazi : public QObject {
    Q_OBJECT

    QTemporaryDir m_dizin;
    // The counter keeps file names unique so that no test overwrites another's PDF. m_son holds
    // the path of the most recent file, which the checks after each icerik call read.
    int m_sira = 0;
    QString m_son;

    // Builds a PDF in which the callback draws, and returns the bytes that ilkSayfa gives for it.
    // The tests search those bytes for the raw operators (Tf, Td, Tj, re, l S) they expect.
    QByteArray icerik(const std::function<void(zoqPDF &)> &ciz)
    {
        // Pre-increment makes the first file yazi-1.pdf. m_son must be set before ilkSayfa runs,
        // because the test reads it once the lambda has finished.
        m_son = m_dizin.filePath(QStringLiteral("yazi-%1.pdf").arg(++m_sira));
        return ilkSayfa(m_son, ciz);
    }

private slots:
    void yaziTipleri_data()
    {
        QTest::addColumn<int>("aile");
        QTest::addColumn<int>("stil");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("altCizgi");
        QTest::addColumn<bool>("mesaj");
        // Each row pairs a family and style code with the base font the PDF must name. The
        // altCizgi column expects an underline drawn as a filled rectangle ("re f"). The mesaj
        // column expects one warning; family 7 falls back to Times-Roman.
        QTest::newRow("helvetica kalin italik") << 0 << 12 << "Helvetica-BoldOblique" << false << false;
        QTest::newRow("times") << 2 << 0 << "Times-Roman" << false << false;
        QTest::newRow("times italik") << 2 << 1 << "Times-Italic" << false << false;
        QTest::newRow("times kalin italik") << 2 << 21 << "Times-BoldItalic" << false << false;
        QTest::newRow("courier alti cizili") << 1 << 3 << "Courier" << true << false;
        QTest::newRow("courier kalin") << 1 << 2 << "Courier-Bold" << false << false;
        QTest::newRow("helvetica italik") << 0 << 1 << "Helvetica-Oblique" << false << false;
        QTest::newRow("symbol") << 3 << 0 << "Symbol" << false << false;
        QTest::newRow("zapf") << 4 << 0 << "ZapfDingbats" << false << false;
        QTest::newRow("yanlis aile") << 7 << 3 << "Times-Roman" << false << true;
    }
    void yaziTipleri()
    {
        QFETCH(int, aile);
        QFETCH(int, stil);
        QFETCH(QString, ad);
        QFETCH(bool, altCizgi);
        QFETCH(bool, mesaj);
        test::KayitliEtkilesim e;
        QStringList liste;
        const QByteArray c = icerik([&](zoqPDF &pdf) {
            // The font list is taken inside the drawing callback, so its order is the one this
            // document uses when numbering its font resources.
            liste = pdf.yaziTipleri();
            pdf.PDFSetFont(aile, 10, stil);
            pdf.PDFTextOut(QStringLiteral("ab c"), 10, 20);
        });
        PDF_SAGLAM(m_son);
        // Resource names are 1-based positions in yaziTipleri, so the first listed font is /F1.
        const QByteArray numara = QByteArray::number(liste.indexOf(ad) + 1);
        QVERIFY2(c.contains("/F" + numara + " 10.00 Tf\r\n"), c.constData());
        QCOMPARE(c.contains(" re f\r\n"), altCizgi);
        QCOMPARE(e.sorular.size(), mesaj ? 1 : 0);
        if (mesaj) {
            QCOMPARE(e.sorular[0].metin, QStringLiteral("Font name set incorrectly : 7.\r\nFont set to Times New Roman."));
            QCOMPARE(e.sorular[0].baslik, QStringLiteral("Font name - zoqPDF 1.0"));
        }
        // The font object names its base font; the Latin ones carry the Turkish encoding.
        const auto n = nesneler(oku(m_son));
        // The font object for resource /Fn is read as object n + 3. For example, /F2 is looked up
        // as object 5.
        const QByteArray yt = n.value(3 + numara.toInt());
        QVERIFY(yt.contains("/BaseFont /" + ad.toLatin1() + "\r\n"));
        // Only families below 3 or above 4 get the WinAnsi encoding with the Turkish Differences.
        // Symbol (3) and ZapfDingbats (4) carry no /Encoding key at all, as the next check
        // confirms.
        QCOMPARE(yt.contains("/BaseEncoding /WinAnsiEncoding /Differences [208 /Gbreve 221 /Idotaccent 222 /Scedilla "
                             "240 /gbreve 253 /dotlessi 254 /scedilla]"),
                 aile < 3 || aile > 4);
        QCOMPARE(yt.contains("/Encoding"), aile < 3 || aile > 4);
    }

    void genislikler_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("yaziTipi");
        QTest::addColumn<double>("genislik");
        // Expected widths are AFM widths times size / 1000. For "A" in Helvetica, 667 × 10 / 1000
        // = 6.67, and "AA" doubles it to 13.34.
        QTest::newRow("A") << "A" << "Helvetica" << 6.67;
        QTest::newRow("AA") << "AA" << "Helvetica" << 13.34;
        QTest::newRow("g breve") << "ğ" << "Helvetica" << 5.56;
        QTest::newRow("noktasiz i") << "ı" << "Helvetica" << 2.78;
        QTest::newRow("I noktali") << "İ" << "Helvetica" << 2.78;
        QTest::newRow("S cedilla") << "Ş" << "Helvetica" << 6.67;
        // Every Courier glyph is 600 units wide, so six Turkish letters at 10 points give 6 × 6.0
        // = 36.0.
        QTest::newRow("courier") << "ğüşiöç" << "Courier" << 36.0;
        QTest::newRow("euro") << "€" << "Times-Roman" << 5.0;
        QTest::newRow("bos") << "" << "Helvetica" << 0.0;
        QTest::newRow("kodsuz") << "ж" << "Courier" << 6.0; // written as "?"
        QTest::newRow("symbol kodla") << "a" << "Symbol" << 6.31;
    }
    void genislikler()
    {
        QFETCH(QString, metin);
        QFETCH(QString, yaziTipi);
        QFETCH(double, genislik);
        zoqPDF pdf;
        pdf.PDFLoadAfm(yaziKlasoru());
        // The AFM metrics must be loaded before any width is asked for. The comparison is exact,
        // so rounding in the width code shows up here.
        QCOMPARE(pdf.PDFGetStringWidth(metin, yaziTipi, 10), genislik);
        // The size is optional: missing gives 0.
        QCOMPARE(pdf.PDFGetStringWidth(metin, yaziTipi), 0.0);
    }

    void kacisVeKonum()
    {
        double x1 = 0, y1 = 0;
        const QByteArray c = icerik([&](zoqPDF &pdf) {
            pdf.PDFSetFont(0, 12);
            pdf.PDFTextOut(QStringLiteral("a\\b"), 10, 20);
            // Measures the same string at size 12, so the position expected for the following
            // TextOut can be computed.
            x1 = pdf.PDFGetStringWidth(QStringLiteral("a\\b"), {}, 12);
            pdf.PDFTextOut(QStringLiteral("(x)"));
            QCOMPARE(pdf.PDFTextHeight(), 12.0);
            y1 = pdf.PDFGetY();
        });
        PDF_SAGLAM(m_son);
        // In a PDF string literal a backslash is doubled and parentheses are escaped, so "(x)"
        // becomes "(\(x\))".
        QVERIFY(c.contains("(a\\\\b) Tj"));
        QVERIFY(c.contains("(\\(x\\)) Tj"));
        // The left margin (1 point) is added; the next text continues one size lower.
        QVERIFY2(c.contains("11.00 822.00 Td"), c.constData());
        // The second text has no coordinates, so it continues at 1 + 10 + the width of the first
        // text, on the baseline 822 − 12 = 810.
        QVERIFY(c.contains(pdf::sayi(1 + 10 + x1, 2) + " 810.00 Td"));
        // The Y position after the two 12-point texts is 20 + 12 + 12 = 44.
        QCOMPARE(y1, 44.0);
        QVERIFY(c.contains("q 0 g \r\n%DEBUT_TEXT/%\r\nBT\r\n"));
        QVERIFY(c.contains("ET\r\nQ\r\n%FIN_TEXT/%"));
    }

    void donme()
    {
        const QByteArray c = icerik([](zoqPDF &pdf) {
            pdf.PDFSetFont(0, 12);
            pdf.PDFSetRotation(45);
            pdf.PDFTextOut(QStringLiteral("egik"), 100, 200);
            pdf.PDFTextOut(QStringLiteral("duz"), 100, 300);
        });
        PDF_SAGLAM(m_son);
        // A 45° rotation is written as a Tm matrix of cosine and sine (0.70711) at x 100 and y 842
        // − 200 = 642.
        QVERIFY2(c.contains("BT\r\n0.70711 0.70711 -0.70711 0.70711 100.00 642.00 Tm\r\n"), c.constData());
        // Exactly one Td and one Tm means the rotation applied only to the first text; "duz" is
        // placed with a plain Td.
        QCOMPARE(c.count(" Td\r\n"), 1);
        QCOMPARE(c.count(" Tm\r\n"), 1);
    }

    void turkceMetin()
    {
        const QString metin = QStringLiteral("Ğğ İı Şş Çç Öö Üü ŞİŞLİ ığdır");
        icerik([&](zoqPDF &pdf) {
            pdf.PDFSetFont(2, 14);
            pdf.PDFTextOut(metin, 20, 40);
            pdf.PDFSetFont(0, 12, 2);
            pdf.PDFSetBorder(1);
            pdf.PDFCell(QStringLiteral("Kayıt Defteri: Gelen Evrak (Arşiv)"), 20, 100, 300, 20);
        });
        PDF_SAGLAM(m_son);
        // The text can be read back from the file only if the Turkish letters were mapped through
        // the font's Differences encoding.
        const QString geri = pdftotext(m_son);
        QVERIFY2(geri.contains(metin), qPrintable(geri));
        QVERIFY2(geri.contains(QStringLiteral("Kayıt Defteri: Gelen Evrak (Arşiv)")), qPrintable(geri));
    }

    void hizalamaAdlari()
    {
        test::KayitliEtkilesim e;
        zoqPDF pdf;
        QCOMPARE(pdf.PDFGetAlignement(), QStringLiteral("Left"));
        // Codes 0, 1 and 2 name Center, Left and Right, and code 3 also reports "Left". None of
        // these four codes raises a message.
        const std::pair<int, const char *> beklenen[] = {{0, "Center"}, {1, "Left"}, {2, "Right"}, {3, "Left"}};
        for (const auto &[kod, ad] : beklenen) {
            pdf.PDFSetAlignement(kod);
            QCOMPARE(pdf.PDFGetAlignement(), QString::fromLatin1(ad));
        }
        QVERIFY(e.sorular.isEmpty());
        // An out-of-range code brings up one warning and falls back to left alignment.
        pdf.PDFSetAlignement(9);
        QCOMPARE(pdf.PDFGetAlignement(), QStringLiteral("Left"));
        QCOMPARE(e.metinler(), QStringList{QStringLiteral("Invalid alignment set. : 9.\r\nUsing left alignment.")});
        QCOMPARE(e.sorular[0].baslik, QStringLiteral("Alignment - zoqPDF 1.0"));
    }

    // Borders as the cell's lines draw them: "re" rectangles and the side strokes.
    void kenarlar_data()
    {
        QTest::addColumn<int>("kenar");
        QTest::addColumn<bool>("dolgu");
        QTest::addColumn<QString>("metin");
        // Each entry holds the sides found for one text line, and "-" means no side strokes were
        // found for that line. "dikdortgen" is the number of "re" rectangles, for example the fill
        // of a filled cell.
        QTest::addColumn<QStringList>("satirKenarlari"); // per line: letters of the sides drawn
        QTest::addColumn<int>("dikdortgen");
        QTest::newRow("cerceve dolgulu tek satir") << 1 << true << "kisa" << QStringList{"LTRB"} << 1;
        QTest::newRow("cerceve uc satir") << 1 << false
                                          << "birinci satir ikinci satir ucuncu satir"
                                          << QStringList{"LTR", "LR", "LRB"} << 0;
        // Codes 245, 13 and 10 are checked only by the sides they produce, here LTR, B and none.
        QTest::newRow("245 LRT") << 245 << false << "kisa" << QStringList{"LTR"} << 0;
        QTest::newRow("13 B") << 13 << false << "kisa" << QStringList{"B"} << 0;
        QTest::newRow("10 bos") << 10 << false << "kisa" << QStringList{"-"} << 0;
        QTest::newRow("yok dolgulu") << 0 << true << "kisa" << QStringList{"-"} << 1;
        QTest::newRow("yok iki satir") << 0 << false << "birinci satir ikinci satir" << QStringList{"-", "-"} << 0;
    }
    void kenarlar()
    {
        QFETCH(int, kenar);
        QFETCH(bool, dolgu);
        QFETCH(QString, metin);
        QFETCH(QStringList, satirKenarlari);
        QFETCH(int, dikdortgen);
        const QByteArray c = icerik([&](zoqPDF &pdf) {
            pdf.PDFSetFont(0, 10);
            pdf.PDFSetCellMargin(1);
            pdf.PDFSetBorder(kenar);
            pdf.PDFSetFill(dolgu);
            // The cell's box runs from x 100 to 170, so 135 splits left strokes from right ones
            // below.
            pdf.PDFCell(metin, 100, 100, 70, 12);
            // A cell spends its border: the next one has none.
            pdf.PDFCell(QStringLiteral("sonra"), 100, 300, 70, 12);
        });
        PDF_SAGLAM(m_son);
        // Only the content up to the first cell's end marker is parsed, so the second cell's
        // output cannot add to the counts.
        const QByteArray hucre = c.left(c.indexOf("%FIN_CELL/%"));
        const QList<QByteArray> satirlar = hucre.split('\n');
        QStringList cizilen;
        for (const QByteArray &s : satirlar) {
            // Each BT starts one text line and is recorded as a null string. Stroke entries
            // recorded before it belong to that line.
            if (s.startsWith("BT")) {
                cizilen << QString();
                continue;
            }
            // Side strokes of the line that follows, one part per side, CR-ended.
            if (s.contains(" l S")) {
                QString taraf;
                // This is the height a top stroke would have. For the first line it is 842 − 100 =
                // 742, and a horizontal stroke at any other height counts as bottom.
                const double ust = 842 - 100 - 12 * (cizilen.size());
                for (const QByteArray &p : s.split('\r')) {
                    // A stroke part reads "x1 y1 m x2 y2 l S", so start and end points sit at
                    // tokens 0, 1, 3 and 4. Parts with fewer than six tokens, or without "l S",
                    // are skipped.
                    const QList<QByteArray> n = p.simplified().split(' ');
                    if (n.size() < 6 || !p.contains(" l S"))
                        continue;
                    const double x1 = n[0].toDouble(), y1 = n[1].toDouble(), x2 = n[3].toDouble(), y2 = n[4].toDouble();
                    // A vertical stroke is a side edge, placed left or right of the box's middle
                    // at 135.
                    if (x1 == x2)
                        taraf += x1 < 135 ? u'L' : u'R';
                    else
                        taraf += qFuzzyCompare(y1, ust) ? u'T' : u'B';
                    Q_UNUSED(y2);
                }
                cizilen << taraf;
            }
        }
        // Keep the side letters of each text line (a BT entry ends each line).
        QStringList sonuc;
        // Holds the most recent stroke letters until the next BT claims them. With no strokes, a
        // line gets "-".
        QString bekleyen = QStringLiteral("-");
        for (const QString &s : cizilen) {
            if (s.isNull()) {
                sonuc << bekleyen;
                bekleyen = QStringLiteral("-");
            } else {
                bekleyen = s;
            }
        }
        QCOMPARE(sonuc, satirKenarlari);
        QCOMPARE(hucre.count(" re "), dikdortgen);
        // The cell after it has no border at all.
        const QByteArray sonraki = c.mid(c.indexOf("%FIN_CELL/%"));
        // A border is used up by one cell, so the following cell draws no side strokes.
        QVERIFY(!sonraki.contains(" l S"));
    }

    void kaydirma()
    {
        int satir = 0;
        const QByteArray c = icerik([&](zoqPDF &pdf) {
            pdf.PDFSetFont(0, 10);
            pdf.PDFSetCellMargin(2);
            pdf.PDFSetAlignement(1);
            // A word longer than the line is broken inside; a line ended at a blank
            // loses it and stands one cell margin further left.
            pdf.PDFCell(QStringLiteral("kisa ÇokUzunBirKelimeKıRıLıR son"), 100, 100, 60, 12);
            satir = pdf.PDFGetY();
        });
        PDF_SAGLAM(m_son);
        // The regex is greedy but matches within one line of the content stream, capturing the
        // text of each Tj.
        const auto metinler = QRegularExpression(QStringLiteral("\\((.*)\\) Tj")).globalMatch(QString::fromLatin1(c));
        QStringList satirlar;
        for (auto it = metinler; it.hasNext();)
            satirlar << it.next().captured(1);
        QVERIFY2(satirlar.size() >= 3, qPrintable(satirlar.join(u'|')));
        QCOMPARE(satirlar.first(), QStringLiteral("kisa"));
        // After the cell, Y has moved down one 12-point row per text line. Three lines, for
        // example, give 100 + 36 = 136.
        QCOMPARE(satir, qint16(100 + 12 * satirlar.size()));
        // The blank-ended first line at X - cm = 98, the broken ones at X = 100.
        QVERIFY2(c.contains(pdf::sayi(98 + 2 * 2, 2) + " 733.00 Td\r\n(kisa) Tj"), c.constData());
        QVERIFY(c.contains(pdf::sayi(100 + 2 * 2, 2) + " 721.00 Td\r\n"));
        // Every line fits: widths at 10 points within the line limit.
        zoqPDF olcu;
        olcu.PDFLoadAfm(yaziKlasoru());
        // Every line but the last must fit within 60 − 2 × 2 plus one point of slack.
        for (int i = 0; i + 1 < satirlar.size(); ++i)
            QVERIFY(olcu.PDFGetStringWidth(QString::fromLatin1(satirlar[i].toLatin1()), QStringLiteral("Helvetica"), 10)
                    <= 60 - 4 + 1);
        // Read back, the letters are all there in order.
        const QString geri = pdftotext(m_son).simplified().remove(u' ');
        QVERIFY2(geri.contains(QStringLiteral("kisaÇokUzunBirKelimeKıRıLıRson")), qPrintable(geri));
    }

    // In every unit and font size a cell's lines are as wide as the cell lets them be:
    // every word stands inside the cell's box (its line's row of it), and each line but
    // the last was ended because its next word would not have fitted.
    void kaydirmaBirimlerde_data()
    {
        QTest::addColumn<int>("birim");
        QTest::addColumn<int>("punto");
        QTest::newRow("nokta 10") << 0 << 10;
        QTest::newRow("mm 12") << 1 << 12;
        QTest::newRow("mm 8") << 1 << 8;
        QTest::newRow("cm 20") << 2 << 20;
    }
    void kaydirmaBirimlerde()
    {
        QFETCH(int, birim);
        QFETCH(int, punto);
        // k converts one unit to points: 1 for points, about 2.835 for millimetres and about 28.35
        // for centimetres.
        const double k = birim == 0 ? 1 : birim == 1 ? 72 / 25.4 : 72 / 2.54;
        // The same cell on paper in every unit: 100 points from the left and the top,
        // 230 points wide, lines one and a half font sizes high.
        const double X = 100 / k, Y = 100 / k, w = 230 / k, h = 1.5 * punto / k;
        const QString metin = QStringLiteral(
            "Gelen evrak kayıtları her gün düzenli olarak gözden geçirilir ve işlenmiş belgeler "
            "arşive kaldırılır; Özel İzin Belgesi gibi türler ayrıca şube müdürüne bildirilir.");
        double hucreBoslugu = 0;
        icerik([&](zoqPDF &pdf) {
            pdf.PDFSetUnit(birim);
            pdf.PDFSetFont(0, qint16(punto));
            pdf.PDFSetAlignement(1);
            // The limit below uses this margin directly in points: 230 − 2 × margin.
            hucreBoslugu = pdf.PDFGetCellMargin();
            pdf.PDFCell(metin, X, Y, w, h);
        });
        PDF_SAGLAM(m_son);
        const QList<Kelime> k0 = kelimeler(m_son);
        QVERIFY(!k0.isEmpty());
        // Words into lines, top to bottom.
        QList<QList<Kelime>> satirlar;
        for (const Kelime &kel : k0) {
            // Words whose tops differ by more than one point start a new row. kelimeler reports
            // boxes measured from the top, as the 100 + i × row height checks show.
            if (satirlar.isEmpty() || qAbs(satirlar.last().first().yMin - kel.yMin) > 1)
                satirlar.append(QList<Kelime>());
            satirlar.last() << kel;
        }
        QVERIFY2(satirlar.size() >= 2, qPrintable(QString::number(satirlar.size())));
        zoqPDF olcu;
        olcu.PDFLoadAfm(yaziKlasoru());
        auto genislik = [&](const QString &t) { return olcu.PDFGetStringWidth(t, QStringLiteral("Helvetica"), qint16(punto)); };
        const double sinir = 230 - 2 * hucreBoslugu;
        QStringList geri;
        for (int i = 0; i < satirlar.size(); ++i) {
            QStringList sozler;
            for (const Kelime &kel : satirlar[i]) {
                QVERIFY2(kel.xMin >= 100 - 0.5 && kel.xMax <= 330 + 0.5,
                         qPrintable(QStringLiteral("%1: %2..%3").arg(kel.metin).arg(kel.xMin).arg(kel.xMax)));
                // Row i must lie within its band of 1.5 × size. At 10 points, row 1 spans 115 to
                // 130, with half a point of tolerance.
                QVERIFY2(kel.yMin >= 100 + i * 1.5 * punto - 0.5 && kel.yMax <= 100 + (i + 1) * 1.5 * punto + 0.5,
                         qPrintable(QStringLiteral("%1: %2..%3").arg(kel.metin).arg(kel.yMin).arg(kel.yMax)));
                sozler << kel.metin;
            }
            const QString satir = sozler.join(u' ');
            // The allowance grows by half a point per character, matching the rounding noted
            // below.
            QVERIFY(genislik(satir) <= sinir + 0.5 * satir.size());
            // The cell sums widths rounded character by character: half a point each.
            const QString uzun = i + 1 < satirlar.size() ? satir + u' ' + satirlar[i + 1].first().metin : QString();
            if (i + 1 < satirlar.size())
                QVERIFY2(genislik(uzun) > sinir - 0.5 * uzun.size(),
                         qPrintable(QStringLiteral("line %1 could take more: %2").arg(i).arg(satir)));
            geri << satir;
        }
        // Joining the rows must give back the exact text, so no word was dropped, split or
        // reordered.
        QCOMPARE(geri.join(u' '), metin);
    }

    void satirSonlari()
    {
        const QByteArray c = icerik([](zoqPDF &pdf) {
            pdf.PDFSetFont(0, 10);
            // Both CRLF and a lone LF end a line inside a cell.
            pdf.PDFCell(QStringLiteral("bir\r\niki\nuc"), 100, 100, 300, 12);
        });
        PDF_SAGLAM(m_son);
        QVERIFY(c.contains("(bir) Tj"));
        QVERIFY(c.contains("(iki) Tj"));
        QVERIFY(c.contains("(uc) Tj"));
    }

    void bosHucre()
    {
        int numara = 0;
        const QByteArray c = icerik([&](zoqPDF &pdf) {
            // This is the same 1-based resource numbering as in yaziTipleri, taken for the bold
            // Helvetica that style 2 selects.
            numara = int(pdf.yaziTipleri().indexOf(QStringLiteral("Helvetica-Bold"))) + 1;
            pdf.PDFSetFont(0, 15, 2);
            pdf.PDFSetDrawColor(0xFFFFFF);
            pdf.PDFSetTextColor(0xFFFFFF);
            pdf.PDFSetAlignement(0);
            pdf.PDFSetBorder(1);
            pdf.PDFSetFill(true);
            // This cell is blank text in a 1×1 box with an explicit empty last argument. The
            // second cell has no text at all and must still write "() Tj".
            pdf.PDFCell(QStringLiteral("  "), 1, 1, 1, 1, QString());
            pdf.PDFCell(QString(), 10, 10, 50, 10);
        });
        PDF_SAGLAM(m_son);
        QVERIFY(numara > 0);
        // Cell output writes the size without decimals ("15 Tf"), unlike the "10.00 Tf" that
        // TextOut produces.
        QVERIFY(c.contains("/F" + QByteArray::number(numara) + " 15 Tf"));
        QVERIFY(c.contains("() Tj"));
        // Each cell, even an empty one, is wrapped in its own start marker.
        QCOMPARE(c.count("%DEBUT_CELL/%"), 2);
    }

    void hizalama_data()
    {
        QTest::addColumn<int>("hiza");
        QTest::newRow("orta") << 0;
        QTest::newRow("sol") << 1;
        QTest::newRow("sag") << 2;
    }
    void hizalama()
    {
        QFETCH(int, hiza);
        icerik([&](zoqPDF &pdf) {
            pdf.PDFSetFont(0, 10);
            pdf.PDFSetCellMargin(3);
            pdf.PDFSetAlignement(hiza);
            pdf.PDFCell(QStringLiteral("Orta"), 100, 100, 200, 20);
        });
        PDF_SAGLAM(m_son);
        const auto k = kelimeler(m_son);
        QCOMPARE(k.size(), 1);
        switch (hiza) {
        // A cell's last line stands one cell margin left of X, its text offset from there.
        case 0: QVERIFY(qAbs((k[0].xMin + k[0].xMax) / 2 - (97 + 100)) <= 1.5); break;
        case 1: QVERIFY(qAbs(k[0].xMin - (100 - 3 + 6)) <= 1); break; // X - cm + 2 cm
        // Right-aligned text ends one margin inside the shifted right edge: 97 + 200 − 3 = 294.
        default: QVERIFY(qAbs(k[0].xMax - (97 + 200 - 3)) <= 1.5); break;
        }
        // Vertically in the cell.
        QVERIFY(k[0].yMin > 100 && k[0].yMax < 120);
    }

    void tamYasla()
    {
        const QByteArray c = icerik([](zoqPDF &pdf) {
            pdf.PDFSetFont(0, 10);
            pdf.PDFSetAlignement(3);
            pdf.PDFCell(QStringLiteral("bir iki uc dort"), 100, 100, 300, 20);
        });
        PDF_SAGLAM(m_son);
        // One Tw sets the stretched word spacing and a second resets it to 0 before the cell's end
        // marker.
        QCOMPARE(c.count(" Tw\r\n"), 2);
        QVERIFY(c.contains("%FIN_CELL/%") && c.contains("0 Tw\r\n%FIN_CELL/%"));
        const auto k = kelimeler(m_son);
        QCOMPARE(k.size(), 4);
        // The free width goes into the three gaps: the last word ends near the right.
        QVERIFY2(k.last().xMax > 380, qPrintable(QString::number(k.last().xMax)));
    }

    void filigran()
    {
        const QString yol = m_dizin.filePath(QStringLiteral("filigran.pdf"));
        zoqPDF pdf;
        hazirla(pdf, yol);
        // The watermark is set before BeginDoc. Both pages are then checked for it, including the
        // second page, on which nothing is drawn.
        pdf.PDFWatermark(QStringLiteral("TASLAK"));
        pdf.PDFBeginDoc();
        pdf.PDFSetFont(2, 12);
        pdf.PDFTextOut(QStringLiteral("ilk sayfa"), 50, 50);
        pdf.PDFEndPage();
        pdf.PDFNewPage();
        pdf.PDFEndPage();
        // After the pages, the current text color is the watermark's color.
        QCOMPARE(pdf.PDFGetTextColor(), QStringLiteral("1.000 0.753 0.796 rg"));
        pdf.PDFEndDoc();
        PDF_SAGLAM(yol);
        // Rotated text comes back letter by letter: join the lines of each page.
        for (const char *sayfa : {"1", "2"}) {
            // The -f and -l options read one page at a time, and removing newlines rejoins the
            // rotated letters.
            const QString metin = pdftotext(yol, {QStringLiteral("-raw"), QStringLiteral("-f"), QLatin1String(sayfa),
                                                  QStringLiteral("-l"), QLatin1String(sayfa)})
                                      .remove(u'\n');
            QVERIFY2(metin.contains(QStringLiteral("TASLAK")), qPrintable(metin));
        }
        const QByteArray dosya = oku(yol);
        QVERIFY(dosya.contains("0.70711 0.70711 -0.70711 0.70711"));
        QVERIFY(dosya.contains("q 1.000 0.753 0.796 rg \r\n"));
    }

    void listedeOlmayanYaziTipi()
    {
        // Symbol has no bold face: the text is refused before anything of it is written.
        const QString yol = m_dizin.filePath(QStringLiteral("sembol.pdf"));
        zoqPDF pdf;
        hazirla(pdf, yol);
        pdf.PDFBeginDoc();
        pdf.PDFSetFont(3, 10, 2);
        // The text call, the cell call and the link call each throw PdfHatasi for the bold Symbol
        // face.
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFTextOut(QStringLiteral("a"), 10, 10));
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFCell(QStringLiteral("a"), 10, 10, 50, 10));
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, pdf.PDFLink(10, 10, QStringLiteral("a")));
        // Symbol without a style is accepted, so the document can still be finished and checked.
        pdf.PDFSetFont(3, 10);
        pdf.PDFTextOut(QStringLiteral("abg"), 10, 10);
        pdf.PDFEndPage();
        pdf.PDFEndDoc();
        PDF_SAGLAM(yol);
        // The stream of object 2 holds no cell marker, so the refused cell wrote nothing.
        QVERIFY(!akis(nesneler(oku(yol)).value(2)).contains("%DEBUT_CELL/%"));
    }
};

QTEST_MAIN(TstPdfYazi)
#include "tst_pdf_yazi.moc"
