/*
 * Builds and runs the single meteorological graph window: three stacked frames, one per tab, each
 * with a picture, a time-axis title and tick and value label templates that the graphs clone.
 * Form_Load draws all three graphs for the main window's CurrentMet source and places the window.
 * Activation redraws speed and temperature. A mouse release on a graph turns the blue selection
 * line's X into a record through Command3_Click. The selection line belongs to one picture and is
 * rebuilt in the picture of each tab brought forward, and unloading re-enables the main window
 * once and releases the instance so the next opening loads afresh.
 */
#include "korvel/met/met_form.h"

#include "korvel/met/met_data.h"
#include "korvel/met/met_panel.h"
#include "korvel/met/met_panel_text.h"
#include "korvel/met/met_print.h"
#include "korvel/met/met_selection.h"
#include "korvel/met/met_time.h"
#include "korvel/shell/main_form.h"
#include "platform/control_array_loaders.h"
#include "platform/key_preview.h"
#include "platform/line_control.h"
#include "platform/msg_box.h"
#include "platform/picture_box.h"
#include "platform/printer.h"
#include "platform/program_window.h"
#include "platform/screen_metrics.h"
#include "platform/single_form.h"
#include "platform/tab_cycling.h"
#include "platform/vb_colors.h"
#include "platform/vb_error.h"
#include "platform/vb_fonts.h"
#include "platform/vb_format.h"
#include "platform/vb_input_codes.h"
#include "platform/vb_numbers.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace {

// The one instance. Both unload and the destructor drop it, so existing() is null once the window
// is released.
SingleForm<MetForm> g_form;

// The design, in pixels of the window's client area.
constexpr int kClientWidth = 536;
constexpr int kClientHeight = 324;
constexpr int kScreenMargin = 10; // from the screen's top right corner
const QRect kTabs(8, 6, 520, 24);
const QRect kFrame(8, 30, 520, 252);
const QRect kPicture(46, 10, 456, 196); // inside its frame
constexpr int kTickLabelGap = 2;
constexpr int kTitleTop = 228;
constexpr int kValueLabelWidth = 40;

const QString kDashes = QStringLiteral("--------");
const QChar kDegree(0xB0);

// Element 0 of a control array is the pattern that the array's loader copies for elements 1 and
// up.
QLabel* newTemplate(ControlArray<QLabel>& array, QWidget* parent, const QString& caption, bool shown)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(array.elementName(0));
    label->setVisible(shown);
    array.setElement(0, label);
    array.setLoader(widgetLoader(array));
    return label;
}

QLabel* newLabel(const QString& name, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* newButton(const QString& name, const QString& caption, QWidget* parent, const QRect& place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

QLabel* newSwatch(const QString& name, qint32 colour, QWidget* parent, const QRect& place)
{
    auto* swatch = new QLabel(parent);
    swatch->setObjectName(name);
    swatch->setGeometry(place);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    // The colour shows through the palette's Window role, which the auto-filled background paints
    // behind the label.
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    swatch->setPalette(palette);
    return swatch;
}

} // namespace

MetForm& MetForm::instance()
{
    // Form_Load runs only when the factory has just made the window, not on later calls.
    return g_form.instance([] { return new MetForm; }, [](MetForm& form) { form.Form_Load(); });
}

MetForm* MetForm::existing()
{
    return g_form.existing();
}

void MetForm::unload()
{
    if (MetForm* form = g_form.existing()) {
        // Form_Unload runs before the release. g_form forgets the window at once, so existing()
        // returns null while deleteLater is still pending.
        form->Form_Unload();
        form->hide();
        form->deleteLater();
        g_form.forget(form);
    }
}

MetForm::MetForm()
    : QWidget(
        nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    // Owned by the main window, which it disables: the desktop keeps it
    // above that window, also when a click on the greyed window raises it.
    if (MainForm* main = MainForm::existing()) {
        setWindowOwner(*this, *main);
    }
    setObjectName(QStringLiteral("MetForm"));
    setWindowTitle(QStringLiteral("Meteorological Data"));
    // Closing does not delete the window; unload releases it with deleteLater instead.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(vbFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(kClientWidth, kClientHeight);
    createControls();
    m_keyPreview = new KeyPreview(*this);
    connect(m_keyPreview, &KeyPreview::KeyUp, this, [this](int key, int shift) { Form_KeyUp(key, shift); });
}

MetForm::~MetForm()
{
    g_form.forget(this);
}

void MetForm::createControls()
{
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setGeometry(kTabs);
    TabStrip1->setFocusPolicy(Qt::NoFocus);
    createGraphFrame(1, QStringLiteral("Wind Direction"));
    createGraphFrame(2, QStringLiteral("Wind Speed"));
    createGraphFrame(3, QStringLiteral("Temperature"));
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });

    QFrame& temperature = Frame[3];
    Picture4 = newSwatch(QStringLiteral("Picture4"), QBColor(12), &temperature, QRect(330, 231, 12, 12));
    Label4 = newLabel(QStringLiteral("Label4"), QStringLiteral("= Tethersonde"), &temperature);
    Label4->move(346, 230);
    Picture5 = newSwatch(QStringLiteral("Picture5"), QBColor(10), &temperature, QRect(436, 231, 12, 12));
    Label5 = newLabel(QStringLiteral("Label5"), QStringLiteral("= Ground"), &temperature);
    Label5->move(452, 230);

    // Starts in the wind direction picture, because that tab is shown first.
    SelectionLine = new LineControl(*Picture1);
    SelectionLine->setObjectName(QStringLiteral("SelectionLine"));
    SelectionLine->setBorderColor(RGB(0, 0, 255));
    SelectionLine->setVisible(false);

    // The buttons stand 10 pixels under the frame, whose bottom is 30 + 252 - 1 = 281. So their
    // top is 291 and their bottom 316, inside the 324-pixel-high client area.
    const int buttonTop = kFrame.bottom() + 10;
    Command3 = newButton(QStringLiteral("Command3"), QStringLiteral("Go To Time"), this, QRect(8, buttonTop, 89, 25));
    Command2 = newButton(QStringLiteral("Command2"), QStringLiteral("Print"), this, QRect(358, buttonTop, 81, 25));
    Command1 = newButton(QStringLiteral("Command1"), QStringLiteral("Exit"), this, QRect(447, buttonTop, 81, 25));
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void MetForm::createGraphFrame(int index, const QString& tab)
{
    TabStrip1->addTab(tab);
    auto* frame = new QFrame(this);
    frame->setObjectName(Frame.elementName(index));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(kFrame);
    // All three frames share one rectangle, so only the visible one is seen; frame 1 is shown at
    // first.
    frame->setVisible(index == 1);
    Frame.setElement(index, frame);

    auto* picture = new PictureBox(frame);
    picture->setObjectName(QStringLiteral("Picture%1").arg(index));
    picture->setGeometry(kPicture);
    picture->setMouseTracking(true);
    connect(picture, &PictureBox::MouseDown, this,
        [this, index](int button, int shift, float x, float y) { Picture_MouseDown(index, button, shift, x, y); });
    connect(picture, &PictureBox::MouseMove, this,
        [this, index](int button, int shift, float x, float y) { Picture_MouseMove(index, button, shift, x, y); });
    connect(picture, &PictureBox::MouseUp, this,
        [this, index](int button, int shift, float x, float y) { Picture_MouseUp(index, button, shift, x, y); });

    auto* title = newLabel(QStringLiteral("Label%1").arg(index), QStringLiteral("Time Of Day"), frame);
    // Centred under the picture: kPicture's centre X is (46 + 501) / 2 = 273 in the frame.
    title->move(kPicture.center().x() - title->sizeHint().width() / 2, kTitleTop);
    ControlArray<QLabel>* ticks[] = { &Label1X, &Label2X, &Label3X };
    ControlArray<QLabel>* values[] = { &Label1Y, &Label2Y, &Label3Y };
    const QString bottoms[] = { QStringLiteral("N"), QStringLiteral("0"), QStringLiteral("0") };
    // The tick template stays hidden. The value template is shown and already labels the bottom of
    // its axis: N for direction, and 0 for speed and temperature.
    newTemplate(*ticks[index - 1], frame, QString(), false);
    QLabel* bottom = newTemplate(*values[index - 1], frame, bottoms[index - 1], true);
    bottom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottom->resize(kValueLabelWidth, bottom->sizeHint().height());

    PictureBox** pictures[] = { &Picture1, &Picture2, &Picture3 };
    QLabel** titles[] = { &Label1, &Label2, &Label3 };
    *pictures[index - 1] = picture;
    *titles[index - 1] = title;
}

PictureBox& MetForm::picture(int index) const
{
    // Any index other than 2 or 3 gives Picture1.
    return index == 3 ? *Picture3 : index == 2 ? *Picture2 : *Picture1;
}

void MetForm::Form_Load()
{
    MainForm* main = MainForm::existing();
    const int current = main ? main->CurrentMet : 0;
    if (!metSourceLoaded(current)) {
        // Without a loaded source, the window stays blank and is not placed on the screen.
        return;
    }
    const MetFile& source = metSource(current);
    metData().MetStartTime[size_t(current)] = clockSeconds(source.record(1));
    setWindowTitle(QStringLiteral("Meteorological Data -- ") + source.FileName);
    CurrentTab = 1;
    Frame[1].show();
    Frame[2].hide();
    Frame[3].hide();
    DrawWindDirectionGraph();
    // The other two follow on every activation; drawn now as well, so a
    // window that is not activated (behind another program) shows them.
    DrawWindSpeedGraph();
    DrawTemperatureGraph();
    // Tower files carry no ground temperature, so the two-colour legend is shown for Kitoon
    // sources only.
    const bool legend = source.Source == MetSourceKitoon;
    for (QWidget* item : std::initializer_list<QWidget*> { Label4, Label5, Picture4, Picture5 }) {
        item->setVisible(legend);
    }
    placeOnScreen();
}

void MetForm::placeOnScreen()
{
    // The window's frame, borders and title bar included, stands the margin
    // from the top right corner of the screen's free area.
    const QRect area = availableArea();
    const QMargins frame = windowFrame(*this);
    // E.g. a free area ending at X 1919, a 536-pixel client and 8-pixel side borders give 1920 -
    // 552 - 10 = X 1358.
    move(area.right() + 1 - (frame.left() + width() + frame.right()) - kScreenMargin,
        area.top() + kScreenMargin);
}

void MetForm::Form_Activate()
{
    DrawWindSpeedGraph();
    DrawTemperatureGraph();
}

bool MetForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        // Speed and temperature are redrawn before the base class handles the activation.
        Form_Activate();
    }
    return QWidget::event(event);
}

void MetForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    QWidget::closeEvent(event);
    // Command1 ends here too, so both Exit and the title bar's close button unload the window.
    unload();
}

void MetForm::Form_Unload()
{
    // Guards against a second run, which would enable and activate the main window again.
    if (m_unloaded) {
        return;
    }
    m_unloaded = true;
    if (MainForm* main = MainForm::existing()) {
        main->MetPlayback = false;
        main->setEnabled(true);
        main->activateWindow();
    }
}

void MetForm::Command1_Click()
{
    close();
}

void MetForm::setSelection(double x)
{
    const PictureBox& shown = SelectionLine->picture();
    // Spans the full scale height of the picture the line now belongs to.
    SelectionLine->setEnds(x, shown.ScaleTop(), x, shown.ScaleTop() + shown.ScaleHeight());
}

double MetForm::selection() const
{
    return SelectionLine->X1();
}

void MetForm::moveSelectionLineTo(PictureBox& target)
{
    if (&SelectionLine->picture() == &target) {
        return;
    }
    // A line control is tied to the picture it is made in. Moving it therefore means making a new
    // line with the old one's colour, width, visibility and X, then deleting the old one.
    auto* line = new LineControl(target);
    line->setObjectName(SelectionLine->objectName());
    line->setBorderColor(SelectionLine->BorderColor());
    line->setBorderWidth(SelectionLine->BorderWidth());
    line->setVisible(SelectionLine->Visible());
    const double x = SelectionLine->X1();
    delete SelectionLine;
    SelectionLine = line;
    setSelection(x);
}

void MetForm::showCurrentTab()
{
    // Showing the frame alone is not enough: the selection line must follow into its picture.
    moveSelectionLineTo(picture(CurrentTab));
    Frame[CurrentTab].show();
}

void MetForm::TabStrip1_Click()
{
    const int selected = TabStrip1->currentIndex() + 1;
    // Form_KeyUp sets CurrentTab before it changes the tab bar. The currentChanged signal this
    // triggers therefore ends here, without a second switch.
    if (selected == CurrentTab) {
        return;
    }
    Frame[CurrentTab].hide();
    CurrentTab = selected;
    showCurrentTab();
}

void MetForm::Form_KeyUp(int KeyCode, int Shift)
{
    if (KeyCode != vbKeyTab) {
        return;
    }
    constexpr int tabs = 3;
    Frame[CurrentTab].hide();
    // cycledTab picks the next of the three tabs from CurrentTab and Shift.
    CurrentTab = cycledTab(CurrentTab, Shift, tabs);
    moveSelectionLineTo(picture(CurrentTab));
    TabStrip1->setCurrentIndex(CurrentTab - 1);
    Frame[CurrentTab].show();
}

void MetForm::Picture_MouseDown(int Index, int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Index);
    Q_UNUSED(Shift);
    Q_UNUSED(Y);
    if (Button == vbLeftButton) {
        // Only the left button moves the line, on press and on drag.
        setSelection(X);
    }
}

void MetForm::Picture_MouseMove(int Index, int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Shift);
    QString tip;
    switch (Index) {
    case 1:
        // The tip shows the value under the pointer. Direction is rounded to whole degrees (269.6
        // gives 270), speed is cut to a tenth (3.47 gives 3.4), and temperature is rounded to a
        // tenth with two integer digits (7.25 gives "07.3").
        tip = Str(Int(double(Y) + 0.5)) + kDegree;
        break;
    case 2:
        tip = Format(Int(double(Y) * 10.0) / 10.0, QStringLiteral("0.0"));
        break;
    default:
        tip = Format(Int(double(Y) * 10.0 + 0.5) / 10.0, QStringLiteral("00.0")) + kDegree;
        break;
    }
    picture(Index).setToolTip(tip);
    if (Button == vbLeftButton) {
        setSelection(X);
    }
}

void MetForm::Picture_MouseUp(int Index, int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(Y);
    if (Button == vbLeftButton) {
        const PictureBox& graph = picture(Index);
        // A release left of the scale puts the line at 0; one beyond ScaleWidth puts it at
        // ScaleWidth.
        if (X < graph.ScaleLeft()) {
            setSelection(0.0);
        } else if (X > graph.ScaleWidth()) {
            setSelection(graph.ScaleWidth());
        } else {
            setSelection(X);
        }
    }
    // Runs on a release of any button, so the playback goes to the line's current moment each
    // time.
    Command3_Click();
}

void MetForm::Command3_Click()
{
    MainForm* main = MainForm::existing();
    if (!main || !metSourceLoaded(main->CurrentMet)) {
        return;
    }
    int current = main->CurrentMet;
    const MetFile& source = metSource(current);
    const MetSelection chosen = metSelectionAt(source, selection());
    // Record 0 from metSelectionAt means the moment lies past the last record.
    if (chosen.record == 0) {
        // After the last record: the panel shows the time picked and no values.
        main->TimeLabel->setText(selectionClockText(source.record(1), selection()));
        for (QLabel* value : { main->WindSpeedLabel, main->TetherTempLabel, main->GroundTempLabel }) {
            value->setText(kDashes);
        }
        LineControl& needle = *main->CompassLine;
        // The compass needle shrinks to a point at its first end, so no direction is drawn.
        needle.setEnds(needle.X1(), needle.Y1(), needle.X1(), needle.Y1());
        main->WindDirLabel->clear();
        return;
    }
    // The chosen record becomes this source's playback position before the panel is updated.
    metData().MetPosition[size_t(current)] = chosen.record;
    // When moveLine is set, the line snaps to lineX, the position metSelectionAt gives for the
    // chosen record.
    if (chosen.moveLine) {
        setSelection(chosen.lineX);
    }
    MetPanel& panel = MetPanel::instance();
    panel.UpdateMetData(current);
    if (main->Tools_Optimize->isChecked()) {
        panel.Optimize(current);
    }
}

MetPrintout MetForm::printout()
{
    MetPrintout page;
    page.title = windowTitle();
    for (int index = 1; index <= 3; ++index) {
        const QFrame& frame = Frame[index];
        PictureBox& graph = picture(index);
        MetPrintedGraph& printed = page.graphs[size_t(index - 1)];
        printed.name = TabStrip1->tabText(index - 1);
        printed.frameSize = frame.size();
        // The picture's drawing area in frame coordinates: its place in the frame plus the client
        // area's offset inside its border.
        printed.pictureRect = QRectF(graph.geometry().topLeft() + graph.clientRect().topLeft(),
            QSizeF(graph.clientWidth(), graph.clientHeight()));
        printed.picture = graph.image();
        // What the tab shows: its labels and the legend's swatches, shown or
        // hidden as on the screen whichever tab is in front.
        for (const QLabel* label : frame.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            // isVisibleTo asks relative to the frame, so the labels of tabs hidden behind the
            // current one still print.
            if (!label->isVisibleTo(&frame)) {
                continue;
            }
            MetPrintedLabel item;
            item.place = label->geometry();
            // The swatches print as their fill colour, and the other labels as caption and
            // alignment.
            if (label == Picture4 || label == Picture5) {
                item.swatch = fromQColor(label->palette().color(QPalette::Window));
            } else {
                item.caption = label->text();
                item.alignRight = label->alignment().testFlag(Qt::AlignRight);
            }
            printed.labels.push_back(item);
        }
    }
    return page;
}

void MetForm::Command2_Click()
{
    Printer* printer = nullptr;
    try {
        // printer is set only once currentPrinter returns, so a failure inside currentPrinter
        // skips KillDoc.
        printer = &currentPrinter();
        printer->takeQueuePaper();
        printMetGraphs(*printer, printout());
    } catch (const VbError& error) {
        // Any print job under way is ended with KillDoc before the message.
        if (printer) {
            printer->KillDoc();
        }
        // Cancelling the PDF file's dialog ends the printing silently.
        if (error.Number() != PrinterError::Cancelled) {
            MsgBox(QStringLiteral("Error printing: ") + error.Description(), vbOKOnly);
        }
    }
}
