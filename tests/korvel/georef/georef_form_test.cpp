// The geo-referencing window driven as a user would: typed and clicked
// points, the fit and its residuals, deleting, the save and the reopening.
#include "korvel/georef/geo_reference_file.h"
#include "korvel/workspace/layer_records.h"
#include "korvel/workspace/map_state.h"
#include "korvel/workspace/program_globals.h"
#include "platform/picture_box.h"
#include "platform/vb_colors.h"
#include "tests/korvel/georef/georef_form_fixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <cerrno>
#include <iterator>

namespace {

// Three places of an 800 x 600 photo, 2 m a pixel from (500000, 4800000):
// pixel (column, row) and UTM (easting, northing).
struct Place
{
    int column;
    int row;
    double easting;
    double northing;
};
// Each entry satisfies easting = 500000 + 2·column and northing = 4800000 − 2·row; for example,
// (700, 200) gives 501400 and 4799600. Any of them that differ in both column and row therefore
// fit exactly, with zero residuals, and the fourth lies on the same lines.
constexpr Place kPlaces[] = { { 100, 100, 500200, 4799800 }, { 700, 200, 501400, 4799600 },
    { 400, 500, 500800, 4799000 }, { 300, 300, 500600, 4799400 } };

// Adds point entry in both orders and reading a file back. The fixture supplies the image loading,
// the clicks and the queued message box answers.
class GeoRefWindow : public GeoRefFormTest
{
protected:
    // Clicking the image first opens the typed entry. The northing goes in the first box, matching
    // the "Northings" box, and 'f', 0 writes whole metres without an exponent.
    static void typePoint(GeoRefForm& form, const Place& place)
    {
        clickImage(form, place.column, place.row);
        typeUtm(form, QString::number(place.northing, 'f', 0), QString::number(place.easting, 'f', 0));
    }
    // Picks on the map first, then on the image. Either order completes a point once map data is
    // loaded, as the map-data test shows.
    static void clickPoint(GeoRefForm& form, const Place& place)
    {
        clickMap(form, place.easting, place.northing);
        clickImage(form, place.column, place.row);
    }
    // The .ref file beside photo.bmp; the save test shows that photo.jpeg gets .jref instead.
    QString refPath() const { return workDir() + "photo.ref"; }
    // A file's bytes; none for a folder or no file.
    static QByteArray onDisk(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(GeoRefWindow, WithNothingTickedTheUtmValuesAreTyped)
{
    const int image = loadImage("photo.bmp", QSize(800, 600));
    // One OK is queued for the single message box this session raises, which is checked after the
    // window has closed.
    queueMsgBoxAnswer(vbOK);
    openOn(image, [&](GeoRefForm& form) {
        EXPECT_FALSE(form.ImagePicture.isNull()) << "loaded as the window activated";
        EXPECT_FALSE(form.MapAvailable);
        EXPECT_FALSE(form.Picture1->isEnabled()) << "the map view takes no clicks";
        // 40000 exceeds qint16's 32767, so the click adds no point.
        clickImage(form, 40000, 10);
        EXPECT_EQ(form.ControlPoints.count(), 0) << "beyond what a 16-bit pixel holds";
        // Column 100.4 and row 50.5 round to 100 and 50, the half going to the even row.
        clickImage(form, 100.4, 50.5);
        ASSERT_TRUE(form.entryOpen());
        EXPECT_EQ(form.Text1->text(), "Northings");
        EXPECT_EQ(form.Text2->text(), "Eastings");
        EXPECT_EQ(form.Command1->text(), "Cancel");
        // While an entry is open, every control in this list stays disabled, so no other pick,
        // save or exit can interleave with it; Option4 stays enabled.
        for (QWidget* idle : std::initializer_list<QWidget*> { form.Picture2, form.ExitButton,
                 form.SaveButton, form.Option1, form.Option2, form.Option3 }) {
            EXPECT_FALSE(idle->isEnabled()) << idle->objectName().toStdString();
        }
        EXPECT_TRUE(form.Option4->isEnabled());
        // The button reads "Accept UTM" only when both boxes hold numbers; until then it cancels.
        form.Text1->setText("4800000");
        EXPECT_EQ(form.Command1->text(), "Cancel") << "one box still holds no number";
        // 1e50 is beyond float's largest value of about 3.4e38, so Accept keeps the entry open for
        // correction.
        form.Text2->setText("1e50");
        form.Command1->click();
        EXPECT_TRUE(form.entryOpen()) << "a number beyond a float is refused, the entry stays";
        form.Text2->setText("500000.4");
        EXPECT_EQ(form.Command1->text(), "Accept UTM");
        form.Command1->click();
        EXPECT_FALSE(form.entryOpen());
        EXPECT_TRUE(form.Text1->isHidden());
        EXPECT_TRUE(form.ExitButton->isEnabled());
        EXPECT_TRUE(form.Picture2->isEnabled());
        // Points, like the label arrays, count from 1.
        const ControlPoint& point = form.ControlPoints.point(1);
        EXPECT_EQ(point.Northing, 4800000.0f) << "Text1 feeds the northing";
        EXPECT_EQ(point.Easting, 500000.4f);
        // The label shows whole metres, northing first, though the stored float keeps the
        // fraction.
        EXPECT_EQ(form.UTMLabel[1].text(), "4800000 N x 500000 E");
        EXPECT_EQ(form.PixelLabel[1].text(), "50 x 100") << "row first, halves to even";
        EXPECT_EQ(form.CounterLabel[1].text(), " 1.");
        EXPECT_FALSE(form.SaveButton->isEnabled()) << "one point is no fit";
        // Closes the window the way its Cancel does, without saving.
        form.ExitButton_Click();
    });
    ASSERT_EQ(msgBoxes().size(), 1u);
    EXPECT_TRUE(msgBoxes()[0].prompt.startsWith("KORVEL encountered the following error:\r"));
}

TEST_F(GeoRefWindow, CancellingATypedPointTakesItBackAndEscapePressesTheEntryButton)
{
    const int image = loadImage("photo.bmp", QSize(800, 600));
    openOn(image, [&](GeoRefForm& form) {
        clickImage(form, 10, 10);
        // Command1 still reads "Cancel" with both boxes empty, so this click takes back the
        // half-made point and its row.
        form.Command1->click();
        EXPECT_EQ(form.ControlPoints.count(), 0);
        EXPECT_FALSE(form.CounterPic.exists(1)) << "its row is gone";
        EXPECT_FALSE(form.SaveButton->isEnabled());
        EXPECT_TRUE(form.PreviewFrame->isHidden());

        typePoint(form, kPlaces[0]);
        // Opens a second entry so that the first Escape has one to cancel.
        clickImage(form, 20, 20);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &escape);
        EXPECT_TRUE(form.isVisible()) << "Escape cancels the entry, not the window";
        EXPECT_FALSE(form.entryOpen());
        EXPECT_EQ(form.ControlPoints.count(), 1);
        EXPECT_FALSE(form.SaveButton->isEnabled()) << "one complete point";
        // With no entry open, Escape reaches the window's Cancel and hides the window.
        QCoreApplication::sendEvent(&form, &escape);
        EXPECT_FALSE(form.isVisible()) << "now Escape is the window's Cancel";
    });
}

TEST_F(GeoRefWindow, DuringATypedEntryARowClickDeletesNothing)
{
    const int image = loadImage("photo.bmp", QSize(800, 600));
    openOn(image, [&](GeoRefForm& form) {
        typePoint(form, kPlaces[0]);
        // Option4 is clicked while the entry is still open, so the row clicks below test that
        // deleting waits for the entry to close.
        form.Option4->click();
        clickImage(form, 30, 30);
        // Row 1's marker and row 2's residual are clicked while point 2 is still pending; neither
        // click may delete.
        form.CounterPic_MouseDown(1, 1, 0, 0, 0);
        form.DeltaLabel_MouseDown(2, 1, 0, 0, 0);
        EXPECT_EQ(form.ControlPoints.count(), 2);
        EXPECT_TRUE(form.entryOpen());
        // Cancel takes back the pending point, leaving one. The row click after it, with 2 as its
        // second argument, deletes that point.
        form.Command1->click();
        form.UTMLabel_MouseDown(1, 2, 0, 0, 0);
        EXPECT_EQ(form.ControlPoints.count(), 0) << "after the entry any button deletes";
        form.ExitButton_Click();
    });
}

TEST_F(GeoRefWindow, ThreeTypedPointsFitAndSaveTheGeoReference)
{
    const int image = loadImage("photo.jpeg", QSize(800, 600));
    openOn(image, [&](GeoRefForm& form) {
        for (int i = 0; i < 3; ++i) {
            typePoint(form, kPlaces[i]);
        }
        EXPECT_TRUE(form.SaveButton->isEnabled());
        EXPECT_TRUE(form.PreviewFrame->isHidden()) << "no map data to preview with";
        // All three points lie on the exact lines, so the origin is the place of pixel (0, 0) and
        // the size is 800·2 by 600·−2 metres.
        EXPECT_EQ(form.OriginEasting, 500000);
        EXPECT_EQ(form.OriginNorthing, 4800000);
        EXPECT_EQ(form.GroundWidth, 1600);
        EXPECT_EQ(form.GroundHeight, -1200);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(form.DeltaLabel[i].text(), " 0dY  0dX");
        }
        form.SaveButton->click();
    });
    // The layer record takes the fit: X holds the origin easting and Height the negative ground
    // height, and the zone is the map's.
    const ImageLayer& record = layerData().Images[size_t(image)];
    EXPECT_TRUE(record.Georeferenced);
    EXPECT_EQ(record.X, 500000);
    EXPECT_EQ(record.Height, -1200);
    EXPECT_EQ(record.ControlPointCount, 3);
    EXPECT_EQ(record.Zone, mapState().Zone);
    EXPECT_EQ(main().CurrentImage, 0);
    EXPECT_TRUE(msgBoxes().empty());
    // After the head, the point lines hold northing, easting and the two pixel values; every line
    // ends in CR LF.
    QFile file(workDir() + "photo.jref");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "photo.jpeg gives photo.jref";
    EXPECT_TRUE(
        file.readAll().startsWith("KORVEL Graphic Georeferencing File\r\nphoto.jpeg\r\n500000,4800000\r\n"
                                  "1600,-1200\r\n17\r\n---\r\n3\r\n4799800,500200,100,100\r\n"));
    EXPECT_TRUE(main().ImageCheck[1].isEnabled()) << "the row can be ticked now";
}

TEST_F(GeoRefWindow, WithMapDataPicksOnBothViewsMakeThePoints)
{
    loadRectangleLayer("fields.shp", 500000, 4798800, 501600, 4800000);
    const int image = loadImage("photo.bmp", QSize(800, 600));
    openOn(image, [&](GeoRefForm& form) {
        EXPECT_TRUE(form.MapAvailable);
        EXPECT_TRUE(form.Picture1->isEnabled());
        // The 1600 × 1200 m extent is widened to a 1600 m square about its centre northing
        // 4799400, so the top is 4799400 + 800 and the negative scale height puts north up.
        EXPECT_FLOAT_EQ(form.Picture1->ScaleTop(), 4800200.0f) << "the 1600 x 1200 m extent made square";
        EXPECT_FLOAT_EQ(form.Picture1->ScaleHeight(), -1600.0f);
        clickImage(form, kPlaces[0].column, kPlaces[0].row);
        EXPECT_FALSE(form.entryOpen()) << "the UTM half comes from the map";
        clickMap(form, kPlaces[0].easting, kPlaces[0].northing);
        clickPoint(form, kPlaces[1]);
        EXPECT_TRUE(form.SaveButton->isEnabled());
        EXPECT_FALSE(form.PreviewFrame->isHidden());
        // An image click starts point 3 without its map half. The fit from the two complete points
        // stays, and point 3's residual stays blank until the map click.
        clickImage(form, kPlaces[2].column, kPlaces[2].row);
        EXPECT_TRUE(form.SaveButton->isEnabled()) << "a pending point keeps the last fit";
        EXPECT_TRUE(form.DeltaLabel[3].text().isEmpty());
        clickMap(form, kPlaces[2].easting, kPlaces[2].northing);
        EXPECT_EQ(form.ControlPoints.completeCount(), 3);
        EXPECT_EQ(form.GroundWidth, 1600);
        form.ExitButton_Click();
    });
    // Exiting leaves the record unplaced and writes no file.
    EXPECT_FALSE(layerData().Images[size_t(image)].Georeferenced) << "Cancel changes nothing";
    EXPECT_FALSE(QFile::exists(refPath()));
}

TEST_F(GeoRefWindow, DeletingAPointMovesTheLaterOnesUpAndRefits)
{
    loadRectangleLayer("fields.shp", 500000, 4798800, 501600, 4800000);
    const int image = loadImage("photo.bmp", QSize(800, 600));
    openOn(image, [&](GeoRefForm& form) {
        for (const Place& place : kPlaces) {
            clickPoint(form, place);
        }
        // Moving point 4 ten metres east off the exact lines, then rebuilding the list, gives it a
        // nonzero residual.
        form.ControlPoints.point(4).Easting += 10.0f; // a misplaced click
        form.UpdatePointList();
        EXPECT_NE(form.DeltaLabel[4].text(), " 0dY  0dX");
        form.Option4->click();
        // With Option4 chosen, a mouse-down on row 2's pixel label deletes point 2 and refits the
        // rest.
        form.PixelLabel_MouseDown(2, 1, 0, 0, 0);
        // Deferred deletions are processed here, so the removed row's widgets are gone before
        // CounterPic.exists is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form.ControlPoints.count(), 3);
        EXPECT_FALSE(form.CounterPic.exists(4)) << "the last row goes";
        EXPECT_EQ(form.UTMLabel[2].text(), "4799000 N x 500800 E") << "point 3 is point 2 now";
        EXPECT_EQ(form.CounterLabel[3].text(), " 3.");
        form.ExitButton_Click();
    });
}

TEST_F(GeoRefWindow, ANinthPointIsRefusedOnEitherView)
{
    loadRectangleLayer("fields.shp", 500000, 4798800, 501600, 4800000);
    const int image = loadImage("photo.bmp", QSize(800, 600));
    queueMsgBoxAnswer(vbOK);
    queueMsgBoxAnswer(vbOK);
    openOn(image, [&](GeoRefForm& form) {
        for (int i = 0; i < 8; ++i) {
            // Eight points set 90 px and 180 m apart across and 70 px and 140 m apart down, all
            // inside both the 800 × 600 image and the map extent.
            clickPoint(form, { 10 + 90 * i, 20 + 70 * i, 500020.0 + 180 * i, 4799960.0 - 140 * i });
        }
        // A ninth pick on the map and another on the image each raise the limit message, which is
        // why two OKs are queued.
        clickMap(form, 500500, 4799500);
        clickImage(form, 5, 5);
        EXPECT_EQ(form.ControlPoints.count(), 8);
        form.ExitButton_Click();
    });
    ASSERT_EQ(msgBoxes().size(), 2u);
    EXPECT_EQ(msgBoxes()[0].prompt, "No more than 8 points can be used");
}

TEST_F(GeoRefWindow, PointsInOnePixelColumnGiveNoFitToSave)
{
    const int image = loadImage("photo.bmp", QSize(800, 600));
    openOn(image, [&](GeoRefForm& form) {
        typePoint(form, { 100, 100, 500200, 4799800 });
        // This point shares column 100 with the first, so the easting has no fit: there is nothing
        // to save and no residual to show.
        typePoint(form, { 100, 500, 500210, 4799000 });
        EXPECT_FALSE(form.SaveButton->isEnabled());
        EXPECT_TRUE(form.DeltaLabel[1].text().isEmpty());
        typePoint(form, { 700, 100, 501400, 4799800 });
        EXPECT_TRUE(form.SaveButton->isEnabled());
        form.ExitButton_Click();
    });
}

TEST_F(GeoRefWindow, AGeoReferencedImageReopensWithItsPointsAndCorrections)
{
    loadRectangleLayer("fields.shp", 500000, 4798800, 501600, 4800000);
    const int image = loadImage("photo.bmp", QSize(800, 600));
    openOn(image, [&](GeoRefForm& form) {
        for (int i = 0; i < 3; ++i) {
            clickPoint(form, kPlaces[i]);
        }
        // The slider setting, one shift and one stretch are saved with the points; reopening reads
        // 100 m of each back.
        form.FactorSlider->setValue(2);
        form.ShiftButton[2].click();
        form.StretchButton[1].click();
        form.SaveButton->click();
    });
    openOn(image, [&](GeoRefForm& form) {
        EXPECT_EQ(form.ControlPoints.count(), 3);
        EXPECT_EQ(form.UTMLabel[3].text(), "4799000 N x 500800 E");
        EXPECT_EQ(form.Corrections.ShiftX, 100.0);
        EXPECT_EQ(form.Corrections.StretchY, 100);
        EXPECT_FALSE(form.Corrections.StretchX) << "never touched";
        // The placement includes the corrections: 500000 + 100 and −1200 + 100.
        EXPECT_EQ(form.OriginEasting, 500100);
        EXPECT_EQ(form.GroundHeight, -1100);
        EXPECT_TRUE(form.SaveButton->isEnabled());
        EXPECT_FALSE(form.PreviewFrame->isHidden());
        EXPECT_EQ(form.ShiftXLabel->text(), "100 m") << "drawn as the window activated";
        form.ExitButton_Click();
    });
}

TEST_F(GeoRefWindow, ATypedHalfMetreShowsAsItIsSavedAndReopens)
{
    const int image = loadImage("photo.bmp", QSize(800, 600));
    QStringList before;
    const auto rows = [](GeoRefForm& form) {
        QStringList shown;
        for (int i = 1; i <= form.ControlPoints.count(); ++i) {
            shown << form.UTMLabel[i].text() + " | " + form.DeltaLabel[i].text();
        }
        return shown;
    };
    openOn(image, [&](GeoRefForm& form) {
        clickImage(form, kPlaces[0].column, kPlaces[0].row);
        // The northing carries a half metre and the easting two decimals, so the labels, the file
        // and the reopened list each have to round them.
        typeUtm(form, "4799800.5", "500201.45");
        for (int i = 1; i < 3; ++i) {
            typePoint(form, kPlaces[i]);
        }
        before = rows(form);
        form.SaveButton->click();
    });
    EXPECT_TRUE(before.value(0).startsWith("4799800 N x 500201 E")) << before.value(0).toStdString();
    QFile file(refPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\r\n4799800,500201.4,100,100\r\n"));
    openOn(image, [&](GeoRefForm& form) {
        // Reopening from the saved file must yield exactly the labels and residuals shown before
        // the save, so anything the file drops was not shown either.
        EXPECT_EQ(rows(form), before) << "the same rows and residuals";
        form.ExitButton_Click();
    });
}

TEST_F(GeoRefWindow, AFileTheWindowDidNotReadIsNamedAndReplacedOnlyWhenTheUserSaysSo)
{
    // Each file lies beside its image when the image is loaded: the loader
    // places the image only by the head of a file of ours.
    const QByteArray head
        = "KORVEL Graphic Georeferencing File\r\nphoto.bmp\r\n500000,4800000\r\n1600,-1200\r\n"
          "17\r\n---\r\n3\r\n4799800,500200,100,100\r\n4799600,501400,200,700\r\n";
    const QString foreign = QStringLiteral("%1 is not a KORVEL geo-reference file.");
    // The binary row gives its length of 20 explicitly so the zero bytes inside it are kept. The
    // lower-case header is not recognised, so that file counts as foreign even though its lines
    // otherwise follow ours.
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString opening; // the message as the window opens; empty: none
        QString what; // what the question says of the file
    } rows[] = {
        { "ours, cut inside its third point", head,
            "The geo-reference file \"%1\" is damaged (line 10): Input past end of file.\r"
            "Its control points were not read.",
            "%1 could not be read (line 10)." },
        { "another program's", "WORLDFILE 5.0\r\n2.0\r\n0.0\r\n0.0\r\n-2.0\r\n500000.0\r\n", {}, foreign },
        { "binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\xff\0\x80", 20), {}, foreign },
        { "ours with its header in lower case", head.toLower() + "4799000,500800,500,400\r\n,0,,0\r\n", {},
            foreign },
    };
    for (size_t r = 0; r < std::size(rows); ++r) {
        const auto& row = rows[r];
        const QString ref = workDir() + QStringLiteral("photo%1.ref").arg(r);
        writeTestFile(ref, row.bytes);
        // Messages are counted from here, so each row checks only its own.
        const size_t seen = msgBoxes().size();
        // Only the damaged file of ours raises a message as the window opens, and that message
        // needs an answer.
        if (!row.opening.isEmpty()) {
            queueMsgBoxAnswer(vbOK);
        }
        const int image = loadImage(QStringLiteral("photo%1.bmp").arg(r), QSize(800, 600));
        openOn(image, [&](GeoRefForm& form) {
            EXPECT_EQ(form.ControlPoints.count(), 0) << row.name;
            EXPECT_FALSE(form.CounterPic.exists(1)) << row.name;
            for (int i = 0; i < 3; ++i) {
                typePoint(form, kPlaces[i]);
            }
            // No, the default of the Yes/No question, must leave the bytes untouched and keep the
            // window open with its three points.
            queueMsgBoxAnswer(vbNo);
            form.SaveButton->click();
            EXPECT_EQ(msgBoxes().back().defaultAnswer(), vbNo) << row.name;
            EXPECT_EQ(msgBoxes().back().answers(), QList<int>({ vbYes, vbNo })) << row.name;
            EXPECT_EQ(onDisk(ref), row.bytes) << row.name << ": No leaves the file as it was";
            EXPECT_FALSE(form.saved()) << row.name;
            EXPECT_EQ(form.ControlPoints.count(), 3) << row.name << ": and the window open with its points";
            // Yes overwrites the file, and the window counts as saved.
            queueMsgBoxAnswer(vbYes);
            form.SaveButton->click();
            EXPECT_TRUE(form.saved()) << row.name;
        });
        QStringList expected;
        if (!row.opening.isEmpty()) {
            expected << row.opening.arg(ref);
        }
        const QString question = row.what.arg(ref) + " Replace it with the control points of this window?";
        // The same question appears on each of the two save clicks.
        expected << question << question;
        QStringList shown;
        for (size_t i = seen; i < msgBoxes().size(); ++i) {
            shown << msgBoxes()[i].prompt;
        }
        EXPECT_EQ(shown, expected) << row.name;
        EXPECT_EQ(readGeoReferencePoints(ref).Points.size(), 3u) << row.name << ": Yes replaces it";
    }
    // A placed image whose file has gone opens with an empty list, without a word.
    QFile::remove(workDir() + "photo0.ref");
    const size_t seen = msgBoxes().size();
    // Image 1 is photo0, placed by its Yes save. With its file removed, it opens empty and raises
    // no message.
    openOn(1, [&](GeoRefForm& form) {
        EXPECT_EQ(form.ControlPoints.count(), 0);
        form.ExitButton_Click();
    });
    EXPECT_EQ(msgBoxes().size(), seen);
}

TEST_F(GeoRefWindow, AFileThatCannotBeWrittenIsReportedWithItsReasonAndTheRecordKeepsTheFit)
{
    const struct
    {
        const char* name;
        QByteArray bytes; // of a read-only file; empty: a folder in its place
        int reason;
    } rows[] = {
        { "a read-only file",
            "KORVEL Graphic Georeferencing File\r\nphoto.bmp\r\n1000,2000\r\n100,-100\r\n"
            "17\r\n---\r\n0\r\n,0,,0\r\n",
            EACCES },
        { "a folder in its place", {}, EISDIR },
    };
    for (size_t r = 0; r < std::size(rows); ++r) {
        const auto& row = rows[r];
        const QString ref = workDir() + QStringLiteral("photo%1.ref").arg(r);
        // Empty bytes mean a folder is created at the file's path; otherwise the file is written
        // and then made read-only for everyone.
        if (row.bytes.isEmpty()) {
            ASSERT_TRUE(QDir().mkdir(ref));
        } else {
            writeTestFile(ref, row.bytes);
            QFile::setPermissions(ref, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        // The read-only file is one of ours with no points, so it opens without a message; the
        // single queued OK answers the write error.
        const size_t seen = msgBoxes().size();
        queueMsgBoxAnswer(vbOK);
        const int image = loadImage(QStringLiteral("photo%1.bmp").arg(r), QSize(800, 600));
        openOn(image, [&](GeoRefForm& form) {
            for (int i = 0; i < 2; ++i) {
                typePoint(form, kPlaces[i]);
            }
            // Two points are enough for a fit. The save reports the write error, yet the window
            // still closes and the record still takes the placement.
            form.SaveButton->click();
            EXPECT_FALSE(form.isVisible()) << row.name;
        });
        ASSERT_EQ(msgBoxes().size(), seen + 1) << row.name;
        // qt_error_string gives the system's text for the errno: EACCES for the read-only file and
        // EISDIR for the folder.
        EXPECT_EQ(msgBoxes().back().prompt,
            QStringLiteral(
                "There was an error creating the georeference file.\r"
                "This is probably because the file is set as Read-Only.\r%1 could not be written: %2.")
                .arg(ref, qt_error_string(row.reason)))
            << row.name;
        EXPECT_EQ(layerData().Images[size_t(image)].X, 500000)
            << row.name << ": the record holds the new place";
        // The file keeps its bytes; a folder reads as no bytes, which matches its empty row.
        EXPECT_EQ(onDisk(ref), row.bytes) << row.name;
    }
}

TEST_F(GeoRefWindow, WithOnlyBlocksTickedTheMapViewFramesTheirBoundaries)
{
    // A single 1000 m block from (600000, 4900000) is the only map data, so it alone gives the
    // extent: XMin 600000 and YMax 4900000 + 1000.
    addBlock(600000, 4900000, 1000);
    const int image = loadImage("photo.bmp", QSize(800, 600));
    openOn(image, [&](GeoRefForm& form) {
        EXPECT_TRUE(form.MapAvailable);
        EXPECT_EQ(form.Extent.XMin, 600000);
        EXPECT_EQ(form.Extent.YMax, 4901000);
        EXPECT_FLOAT_EQ(form.Picture1->ScaleLeft(), 600000.0f);
        EXPECT_FLOAT_EQ(form.Picture1->ScaleWidth(), 1000.0f);
        // A map click inside the block counts as the UTM half of a point.
        clickMap(form, 600500, 4900500);
        EXPECT_EQ(form.ControlPoints.UTMCount, 1);
        form.ExitButton_Click();
    });
}

// A ticked layer without a vertex lies nowhere: the blocks still frame the view.
TEST_F(GeoRefWindow, ATickedLayerWithoutAVertexFramesNothing)
{
    ShapefileWriter empty(5);
    // The layer has no vertex, so the extent below must come only from the block.
    empty.setHeaderBox({ 0, 0, 0, 0 });
    empty.write(workDir() + "planned.shp");
    main().OpenGISLayer(workDir() + "planned.shp");
    addBlock(600000, 4900000, 1000);
    const int image = loadImage("photo.bmp", QSize(800, 600));
    openOn(image, [&](GeoRefForm& form) {
        EXPECT_EQ(form.Extent.XMin, 600000);
        EXPECT_EQ(form.Extent.YMax, 4901000);
        form.ExitButton_Click();
    });
}

TEST_F(GeoRefWindow, PointMarkersTellEightPointsApartByColourAndShape)
{
    loadRectangleLayer("fields.shp", 500000, 4798800, 501600, 4800000);
    const int image = loadImage("photo.bmp", QSize(800, 600));
    openOn(image, [&](GeoRefForm& form) {
        // Five points let rows 1, 2 and 5 be compared: the centre colour tells row 2 from rows 1
        // and 5, and the shape tells row 5 from row 1.
        for (int i = 0; i < 5; ++i) {
            clickPoint(form, { 10 + 90 * i, 20 + 70 * i, 500020.0 + 180 * i, 4799960.0 - 140 * i });
        }
        const QColor lightRed = toQColor(QBColor(12));
        const QColor lightGreen = toQColor(QBColor(10));
        for (int row : { 1, 2, 5 }) {
            PictureBox& marker = form.CounterPic[row];
            const QImage picture = marker.composedImage();
            const QPoint centre(picture.width() / 2, picture.height() / 2);
            // At the centre, row 2 must be light green and rows 1 and 5 light red.
            EXPECT_EQ(picture.pixelColor(centre), row == 2 ? lightGreen : lightRed) << row;
            // 32 % across and down lies inside the square, outside the circle.
            const QPoint corner(picture.width() * 32 / 100 + 1, picture.height() * 32 / 100 + 1);
            // Only row 5's marker is light red at this point, so its shape differs from row 1's
            // even though both share a colour.
            EXPECT_EQ(picture.pixelColor(corner) == lightRed, row == 5) << row;
        }
        // The image view marks point 1 at its pixel (10, 20) in light red as well.
        EXPECT_EQ(colourAt(*form.Picture2, 10, 20), lightRed) << "the image view's marker";
        form.ExitButton_Click();
    });
}

} // namespace
