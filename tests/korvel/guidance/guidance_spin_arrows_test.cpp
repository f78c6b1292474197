// The heading, edge and swath spins of both guidance windows, pressed with
// the mouse: the arrow that points up raises the value, as the top end of
// each spin is its larger number. Over a far block, one press or one click
// opens one box.
#include "korvel/agnav/agnav_commands.h"
#include "korvel/guidance/guidance_form.h"
#include "korvel/guidance/guidance_panel.h"
#include "korvel/shell/floating_windows.h"
#include "tests/korvel/agnav/agnav_commands_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>

#include <algorithm>

namespace {

// A scroll bar's arrows and track where its style draws them.
QRect scrollBarPart(const QScrollBar& bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    option.subControls = QStyle::SC_All;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

// The left button pressed, or let go, in the middle of `part`.
void pressScrollBarPart(QScrollBar& bar, QStyle::SubControl part, bool down = true)
{
    const QPointF at = scrollBarPart(bar, part).center();
    QMouseEvent event(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at, bar.mapToGlobal(at),
        Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &event);
}

// A left click in the middle of `part`: pressed and let go at once.
void clickScrollBarPart(QScrollBar& bar, QStyle::SubControl part)
{
    pressScrollBarPart(bar, part);
    pressScrollBarPart(bar, part, false);
}

// A click as a touchpad tap sends it: the press takes the focus to the
// button, and press and release come together.
void tap(QAbstractButton& button)
{
    button.setFocus(Qt::MouseFocusReason);
    const QPointF at = QRectF(button.rect()).center();
    for (const bool down : { true, false }) {
        QMouseEvent event(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at,
            button.mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &event);
    }
}

// Lets the event loop run for `ms` milliseconds, boxes opened in it included.
void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

using GuidanceSpinArrows = AgnavCommandsTest;

enum class Spin { Heading, Edge, Swath };

TEST_F(GuidanceSpinArrows, TheUpperArrowRaisesAndTheLowerLowersInBothWindows)
{
    setFloatingToolWindow(FloatingTool::Guidance, &guidanceFormTool());
    // A block of four edges.
    queueOpenFiles({ writeUtmBlock(QStringLiteral("FIELD"), 500000, 4800000, 501000, 4800800) });
    AgnavCommands::instance().File_OpenAGNAV_Click();
    ASSERT_EQ(agnavData().BlockCount, 1);

    const struct
    {
        const char* name;
        Spin spin;
        QStyle::SubControl part;
        int from;
        int to;
    } rows[] = {
        { "heading, upper arrow", Spin::Heading, QStyle::SC_ScrollBarSubLine, 45, 46 },
        { "heading, lower arrow", Spin::Heading, QStyle::SC_ScrollBarAddLine, 45, 44 },
        { "heading, track above the thumb", Spin::Heading, QStyle::SC_ScrollBarSubPage, 45, 55 },
        { "swath, upper arrow", Spin::Swath, QStyle::SC_ScrollBarSubLine, 30, 31 },
        { "swath, lower arrow", Spin::Swath, QStyle::SC_ScrollBarAddLine, 30, 29 },
        { "swath, track above the thumb", Spin::Swath, QStyle::SC_ScrollBarSubPage, 30, 40 },
        { "edge, upper arrow", Spin::Edge, QStyle::SC_ScrollBarSubLine, 2, 3 },
        { "edge, lower arrow", Spin::Edge, QStyle::SC_ScrollBarAddLine, 2, 1 },
    };
    MainForm& main = form();
    main.Tools_DigitizeGuidance->trigger();
    ASSERT_TRUE(main.Tools_DigitizeGuidance->isChecked());
    for (const bool floating : { false, true }) {
        const char* window = floating ? "floating window" : "docked panel";
        if (floating) {
            main.View_MapMode_Click();
            ASSERT_NE(GuidanceForm::existing(), nullptr);
        }
        const GuidancePanel panel
            = GuidancePanel::of(floating ? static_cast<QWidget&>(*GuidanceForm::existing()) : main);
        ASSERT_TRUE(panel.complete()) << window;
        for (const auto& row : rows) {
            (row.spin == Spin::Edge ? panel.edgeOption : panel.headingOption)->setChecked(true);
            QScrollBar& spin = row.spin == Spin::Swath ? *panel.VScroll2 : *panel.VScroll1;
            QLineEdit& box = row.spin == Spin::Swath ? *panel.SwathText : *panel.GuidanceText;
            spin.setValue(row.from);
            const QSize design = spin.size();
            if (row.part == QStyle::SC_ScrollBarSubPage) {
                spin.resize(design.width(), 120); // the design's spin has arrows and no track
            }
            clickScrollBarPart(spin, row.part);
            spin.resize(design);
            EXPECT_EQ(spin.value(), row.to) << window << ": " << row.name;
            EXPECT_EQ(box.text(), QString::number(row.to)) << window << ": " << row.name;
        }
    }
}

// The real message boxes as a user reads them: each box is read for
// `readMs` and then answered with OK.
class BoxReader
{
public:
    explicit BoxReader(int readMs)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, readMs] {
            int shown = 0;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                shown += box && box->isVisible();
                if (box && box->isVisible() && !box->property("read").toBool()) {
                    box->setProperty("read", true);
                    prompts << box->text();
                    QTimer::singleShot(readMs, box, &QMessageBox::accept);
                }
            }
            mostAtOnce = std::max(mostAtOnce, shown);
        });
        m_timer.start(10);
    }

    QStringList prompts; // every box opened, in order
    int mostAtOnce = 0; // the most boxes open at one time

private:
    QTimer m_timer;
};

class FarBlockBoxes : public GuidanceSpinArrows
{
protected:
    // A latitude/longitude block 17.5 degrees east of the meridian of the
    // zone its file names: every value of the guidance panel is refused
    // with a box.
    void SetUp() override
    {
        GuidanceSpinArrows::SetUp();
        setFloatingToolWindow(FloatingTool::Guidance, &guidanceFormTool());
        queueOpenFiles({ write(QStringLiteral("FAR.no1"),
            "1  L  237\r\n2   50.500000  -105.500000\r\n2   50.510000  -105.500000\r\n2   50.510000  "
            "-105.480000\r\n"
            "2   50.500000  -105.480000\r\n20 WGS-84      6378137.0   298.257223563 22      ELLIPSOID\r\n") });
        AgnavCommands::instance().File_OpenAGNAV_Click();
        ASSERT_EQ(agnavData().BlockCount, 1);
        useRealDialogs();
    }
};

// A press on an arrow stays down while the box is read, 600 ms, past the
// spin's first repeat at 500 ms; its release, which the box takes, comes
// after.
TEST_F(FarBlockBoxes, APressOverAFarBlockStepsOnceAndOpensOneBox)
{
    const BoxReader reader(600);
    const auto& boxes = reader.prompts;
    MainForm& main = form();
    main.show();
    main.Tools_DigitizeGuidance->trigger();
    for (const bool floating : { false, true }) {
        if (floating) {
            main.View_MapMode_Click();
        }
        runEvents(700);
        const GuidancePanel panel
            = GuidancePanel::of(floating ? static_cast<QWidget&>(*GuidanceForm::existing()) : main);
        for (QScrollBar* spin : { panel.VScroll1, panel.VScroll2 }) {
            SCOPED_TRACE(std::string(floating ? "floating " : "docked ") + qPrintable(spin->objectName()));
            const int from = spin->value();
            const qsizetype before = boxes.size();
            pressScrollBarPart(*spin, QStyle::SC_ScrollBarSubLine);
            runEvents(700);
            pressScrollBarPart(*spin, QStyle::SC_ScrollBarSubLine, false);
            runEvents(100);
            EXPECT_EQ(spin->value(), from + 1);
            EXPECT_EQ(boxes.size(), before + 1);
        }
    }
}

// A heading typed and Save clicked at once, as a touchpad tap sends press
// and release together: the preview's refusal, asked for as the heading box
// loses the focus, waits while the Save's refusal is open, and the user is
// told once what both would say.
TEST_F(FarBlockBoxes, AQuickSaveAfterATypedHeadingOpensOneBox)
{
    const BoxReader reader(200);
    MainForm& main = form();
    main.show();
    QApplication::setActiveWindow(&main);
    main.Tools_DigitizeGuidance->trigger();
    runEvents(400); // the start's own refusal
    QApplication::setActiveWindow(&main);
    const qsizetype before = reader.prompts.size();
    main.GuidanceText->setFocus(Qt::MouseFocusReason);
    main.GuidanceText->setText(QStringLiteral("45"));
    tap(*main.GuidanceSave);
    runEvents(800);
    EXPECT_EQ(reader.mostAtOnce, 1);
    EXPECT_EQ(reader.prompts.mid(before).size(), 1) << reader.prompts.mid(before).join("\n---\n").toStdString();
    EXPECT_FALSE(QFile::exists(workDir() + "FAR.xyz"));
}

} // namespace
