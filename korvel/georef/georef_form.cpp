/*
 * Runs the single geo-referencing dialog, where points are picked on a map view and an image view
 * and the fit is previewed. instance creates the form once and runs Form_Load, which frames the
 * map from the ticked layers and blocks and reads the image record and any saved points. The views
 * are drawn only at the first activation after the window is shown. Every signal handler runs
 * inside guarded, which turns a VbError into a message box. Form_Unload runs once, whether release
 * or done comes first, because both check and set m_unloaded.
 */
#include "korvel/georef/georef_form.h"

#include "korvel/map/image_cache.h"
#include "korvel/shell/floating_windows.h"
#include "korvel/shell/main_form.h"
#include "korvel/shell/map_pointer_icons.h"
#include "korvel/shell/row_ticks.h"
#include "korvel/workspace/agnav_block.h"
#include "korvel/workspace/layer_records.h"
#include "platform/blocked_press.h"
#include "platform/deferred_msg_box.h"
#include "platform/msg_box.h"
#include "platform/picture_box.h"
#include "platform/single_form.h"
#include "platform/vb_colors.h"
#include "platform/vb_error.h"
#include "platform/vb_input_codes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>

namespace {

SingleForm<GeoRefForm> g_form;

// The palette's light red, light green, yellow and light blue.
constexpr std::array<int, 4> kPointPalette { 12, 10, 14, 9 };

void widen(MapExtent& extent, double x, double y)
{
    extent.XMin = std::min(extent.XMin, x);
    extent.XMax = std::max(extent.XMax, x);
    extent.YMin = std::min(extent.YMin, y);
    extent.YMax = std::max(extent.YMax, y);
}

} // namespace

GeoRefForm& GeoRefForm::instance()
{
    // m_loaded is set before Form_Load runs, so a later release or done unloads any form whose
    // load has started.
    return g_form.instance([] { return new GeoRefForm(MainForm::existing()); },
        [](GeoRefForm& form) {
            form.m_loaded = true;
            form.Form_Load();
        });
}

GeoRefForm* GeoRefForm::existing()
{
    return g_form.existing();
}

void GeoRefForm::release()
{
    // release and done share the m_loaded/m_unloaded check, so Form_Unload never runs twice.
    g_form.release([](GeoRefForm& form) {
        if (form.m_loaded && !form.m_unloaded) {
            form.m_unloaded = true;
            form.Form_Unload();
        }
    });
}

GeoRefForm::GeoRefForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GeoRefForm"));
    setWindowTitle(QStringLiteral("Image Geo-Referencing"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
        | Qt::WindowCloseButtonHint);
    createControls();
    connectControls();
}

GeoRefForm::~GeoRefForm() = default;

// Only VbError is caught; any other exception passes out of the handler.
template <class Procedure> void GeoRefForm::guarded(Procedure procedure, bool inChange)
{
    try {
        procedure();
    } catch (const VbError& error) {
        const QString prompt
            = QStringLiteral("KORVEL encountered the following error:\r") + error.Description();
        // A box opened while the slider or a scroll bar changes would leave a
        // held press stepping: the error is told once the change is over.
        if (inChange) {
            showMsgBoxAfterEvent(prompt);
        } else {
            MsgBox(prompt);
        }
    }
}

void GeoRefForm::connectControls()
{
    // Procedures without arguments; the signals' own arguments are dropped.
    const auto on
        = [this](auto* sender, auto signal, void (GeoRefForm::*procedure)(), bool inChange = false) {
              connect(sender, signal, this,
                  [this, procedure, inChange] { guarded([&] { (this->*procedure)(); }, inChange); });
          };
    const auto onMouseDown = [this](PictureBox* view, void (GeoRefForm::*procedure)(int, int, float, float)) {
        connect(
            view, &PictureBox::MouseDown, this, [this, procedure](int button, int shift, float x, float y) {
                guarded([&] { (this->*procedure)(button, shift, x, y); });
            });
    };
    onMouseDown(Picture1, &GeoRefForm::Picture1_MouseDown);
    onMouseDown(Picture2, &GeoRefForm::Picture2_MouseDown);
    on(Option1, &QRadioButton::clicked, &GeoRefForm::Option1_Click);
    on(Option2, &QRadioButton::clicked, &GeoRefForm::Option2_Click);
    on(Option3, &QRadioButton::clicked, &GeoRefForm::Option3_Click);
    on(Option4, &QRadioButton::clicked, &GeoRefForm::Option4_Click);
    on(Text1, &QLineEdit::textChanged, &GeoRefForm::Text1_Change);
    on(Text2, &QLineEdit::textChanged, &GeoRefForm::Text2_Change);
    on(Command1, &QPushButton::clicked, &GeoRefForm::Command1_Click);
    on(SaveButton, &QPushButton::clicked, &GeoRefForm::SaveButton_Click);
    on(ExitButton, &QPushButton::clicked, &GeoRefForm::ExitButton_Click);
    // Each of the four step buttons passes its index, 0 to 3, to the shared click procedure.
    for (int i = 0; i <= 3; ++i) {
        connect(&ShiftButton[i], &QPushButton::clicked, this,
            [this, i] { guarded([&] { ShiftButton_Click(i); }); });
        connect(&StretchButton[i], &QPushButton::clicked, this,
            [this, i] { guarded([&] { StretchButton_Click(i); }); });
    }
    on(ShiftReset, &QPushButton::clicked, &GeoRefForm::ShiftReset_Click);
    on(StretchReset, &QPushButton::clicked, &GeoRefForm::StretchReset_Click);
    // A press on the slider or a scroll bar lets go when a box blocks the window.
    on(FactorSlider, &QSlider::valueChanged, &GeoRefForm::FactorSlider_Change, true);
    on(FactorSlider, &QSlider::sliderMoved, &GeoRefForm::FactorSlider_Scroll, true);
    on(PreviewScrollH, &QScrollBar::valueChanged, &GeoRefForm::PreviewScrollH_Change, true);
    on(PreviewScrollH, &QScrollBar::sliderMoved, &GeoRefForm::PreviewScrollH_Scroll, true);
    on(PreviewScrollV, &QScrollBar::valueChanged, &GeoRefForm::PreviewScrollV_Change, true);
    on(PreviewScrollV, &QScrollBar::sliderMoved, &GeoRefForm::PreviewScrollV_Scroll, true);
    for (QAbstractSlider* control :
        std::initializer_list<QAbstractSlider*> { FactorSlider, PreviewScrollH, PreviewScrollV }) {
        letGoWhenBlocked(*control);
    }
}

// The extent must be widened before fullMapWindow frames Picture1 with it. Selecting Option3 and
// calling its click sets the pick pointers, because setChecked does not emit clicked.
void GeoRefForm::Form_Load()
{
    MainForm& main = MainForm::instance();
    ImageIndex = main.CurrentImage;
    ArrangeControls();
    ReleaseFloatingWindows();

    // Both widen steps only add to Extent and MapAvailable, so both are reset here first.
    Extent = EmptyDataExtent;
    MapAvailable = false;
    widenExtentByTickedLayers();
    widenExtentByBlocks();
    PreviewScale = 1;
    setViewPointers(main.Picture1->MouseIcon());
    SaveButton->setEnabled(false);
    Option3->setChecked(true);
    Option3_Click();
    setViewWindow(*Picture1, fullMapWindow(Extent, false));

    const ImageLayer* record = imageRecord();
    // Without a record, a default ImageLayer supplies the sizes and origin.
    const ImageLayer image = record ? *record : ImageLayer();
    setViewWindow(*Picture2, wholeImageWindow(image.PixelWidth, image.PixelHeight));
    ImagePixelHeight = image.PixelHeight;
    ImagePixelWidth = image.PixelWidth;
    OriginEasting = image.X;
    OriginNorthing = image.Y;
    GroundHeight = image.Height;
    GroundWidth = image.Width;

    // The rows come from the points actually read, whatever count the
    // record or the file claims.
    ControlPoints.clear();
    Corrections = ManualCorrections();
    if (image.Georeferenced) {
        ReadGeoRefFile();
    }
    // Each point row's colour is taken by index from kPointPalette.
    for (size_t i = 0; i < PointColours.size(); ++i) {
        PointColours[i] = QBColor(kPointPalette[i]);
    }
    // The map view takes no clicks unless some ticked layer or block made the map available.
    Picture1->setEnabled(MapAvailable);
    if (image.Georeferenced) {
        setPreviewScrollRanges();
        PreviewFrame->setVisible(MapAvailable);
    }
    UpdatePointList();
    // WindowReady is set only after every field above has been filled.
    WindowReady = true;
}

void GeoRefForm::widenExtentByTickedLayers()
{
    const MainForm& main = MainForm::instance();
    const LayerData& layers = layerData();
    // GISOrder and GISCheck rows are 1-based. Order entries whose layer index falls outside
    // GISLayers are skipped.
    for (int i = 1; i <= layers.GISCount && i < int(layers.GISOrder.size()); ++i) {
        const int index = layers.GISOrder[size_t(i)];
        if (!rowTicked(main.GISCheck, i) || index < 1 || index >= int(layers.GISLayers.size())) {
            continue;
        }
        const GISLayer& layer = layers.GISLayers[size_t(index)];
        if (!hasExtent(layer)) {
            continue; // a layer without a vertex shows nothing to pick
        }
        widen(Extent, layer.XMin, layer.YMin);
        widen(Extent, layer.XMax, layer.YMax);
        MapAvailable = true;
    }
}

void GeoRefForm::widenExtentByBlocks()
{
    // Ticked blocks make UTM picks possible. When no GIS layer gave the
    // view an extent, their boundaries and flights do, or the view would
    // frame nothing.
    const bool framed = MapAvailable;
    const MainForm& main = MainForm::instance();
    const AgnavData& agnav = agnavData();
    for (int b = 1; b <= agnav.BlockCount && b < int(agnav.Blocks.size()); ++b) {
        if (!rowTicked(main.AGCheck, b)) {
            continue;
        }
        // Any ticked block makes picks possible, even when a GIS layer already framed the view and
        // its points are not added.
        MapAvailable = true;
        if (framed) {
            continue;
        }
        const AGNAVBlock& block = agnav.Blocks[size_t(b)];
        for (int v = 1; v <= block.VertexCount && v < int(block.Boundary.X.size()); ++v) {
            widen(Extent, block.Boundary.X[size_t(v)], block.Boundary.Y[size_t(v)]);
        }
        for (int f = 1; f <= block.FlightCount && f < int(block.Flights.size()); ++f) {
            const FlightFile& flight = block.Flights[size_t(f)];
            // Positions are read from index 1, so at most size − 1 samples are used, whatever
            // SampleCount says.
            const int samples = std::min<int>(flight.SampleCount, int(flight.Position.size()) - 1);
            for (int s = 1; s <= samples; ++s) {
                widen(Extent, flight.Position[size_t(s)].X, flight.Position[size_t(s)].Y);
            }
        }
    }
}

void GeoRefForm::setViewPointers(const QImage& icon)
{
    for (PictureBox* view : { Picture1, Picture2 }) {
        view->setMouseIcon(icon);
        view->setMousePointer(vbCustom);
    }
}

void GeoRefForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first activation draws the views; a window manager that does not
    // activate the window still gets them drawn once it is shown.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

// This fires on every activation; Form_Activate itself ignores all but the first.
bool GeoRefForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        Form_Activate();
    }
    return QDialog::event(event);
}

void GeoRefForm::Form_Activate()
{
    // Qt activates the window again after every message box; the views keep
    // their drawing, so the work is done once per opening.
    if (m_activated || !isVisible()) {
        return;
    }
    m_activated = true;
    repaint();
    // If the image cannot be loaded, the dialog is rejected, and done then unloads it.
    if (!loadImagePicture()) {
        reject();
        return;
    }
    guarded([this] {
        DrawGISLayers(*Picture1);
        Picture1->Refresh();
        DrawImageView();
        DrawControlPoints();
        // imageRecord is not null here, because loadImagePicture has just found it.
        if (imageRecord()->Georeferenced) {
            DrawPreview();
        }
    });
}

// ImageIndex is 1-based and must lie within both ImageCount and the Images vector; otherwise the
// result is null.
ImageLayer* GeoRefForm::imageRecord() const
{
    LayerData& layers = layerData();
    if (ImageIndex < 1 || ImageIndex > layers.ImageCount || ImageIndex >= int(layers.Images.size())) {
        return nullptr;
    }
    return &layers.Images[size_t(ImageIndex)];
}

bool GeoRefForm::loadImagePicture()
{
    const ImageLayer* image = imageRecord();
    if (!image) {
        return false;
    }
    const QString path = image->Path;
    const CachedPicture picture = cachedPicture(path);
    // A null picture means loading failed; the box shows the path and the cache's error text.
    if (picture.picture.isNull()) {
        MsgBox(
            QStringLiteral("KORVEL cannot load the image\r%1\r\r%2").arg(path, picture.error), vbExclamation);
        return false;
    }
    ImagePicture = picture.picture;
    return true;
}

void GeoRefForm::Form_Resize()
{
    // On a screen that needs a maximised window, a return to the normal state is turned back into
    // maximised.
    if (openMaximised() && windowState() == Qt::WindowNoState) {
        setWindowState(Qt::WindowMaximized);
    }
}

void GeoRefForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
    // The pictures keep what they show at the size it was drawn for.
    if (layoutControls() && m_activated && isVisible()) {
        guarded([this] { redrawAll(); });
    }
}

void GeoRefForm::redrawAll()
{
    DrawGISLayers(*Picture1);
    Picture1->Refresh();
    DrawImageView();
    DrawControlPoints();
    // The preview is drawn only when a fit exists and the preview frame is shown.
    if (Fit && !PreviewFrame->isHidden()) {
        DrawPreview();
    }
}

void GeoRefForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        Form_Resize();
    }
}

void GeoRefForm::done(int result)
{
    // This covers accept, reject and closing the window, and unloads before the base class closes
    // the dialog.
    if (m_loaded && !m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    QDialog::done(result);
}

void GeoRefForm::Form_Unload()
{
    // Clearing CurrentImage and restoring the floating windows undo what Form_Load took over.
    if (MainForm* main = MainForm::existing()) {
        main->CurrentImage = 0;
    }
    RestoreFloatingWindows();
}

void GeoRefForm::ExitButton_Click()
{
    reject();
}

void GeoRefForm::ExitButton_LostFocus()
{
    Option3->setFocus();
}

void GeoRefForm::keyPressEvent(QKeyEvent* event)
{
    // Escape presses the cancel button: Command1 during a typed entry,
    // otherwise ExitButton.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        QPushButton* cancel = m_entryOpen ? Command1 : ExitButton;
        if (cancel->isEnabled()) {
            cancel->click();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void GeoRefForm::Option1_Click()
{
    setViewPointers(mapPointerIcons().ZoomInIcon);
}

void GeoRefForm::Option2_Click()
{
    setViewPointers(mapPointerIcons().ZoomOutIcon);
}

void GeoRefForm::Option3_Click()
{
    if (const MainForm* main = MainForm::existing()) {
        setViewPointers(main->Picture1->MouseIcon());
    }
    PreviewBox->setMousePointer(vbArrow);
}

void GeoRefForm::Option4_Click()
{
    // Delete Point uses the same pointers as Pick Points.
    Option3_Click();
}

void GeoRefForm::Picture1_MouseDown(int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Button);
    // With no map available, clicks on the map view are ignored in every mode.
    if (!MapAvailable) {
        return;
    }
    if (Option1->isChecked()) {
        ZoomIn(*Picture1, X, Y, Shift);
    } else if (Option2->isChecked()) {
        ZoomOut(*Picture1, X, Y, Shift);
    } else {
        // Any mode other than the two zoom modes reaches MapPick, both Pick Points and Delete
        // Point.
        MapPick(X, Y);
    }
}

void GeoRefForm::Picture2_MouseDown(int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Button);
    if (Option1->isChecked()) {
        ZoomIn(*Picture2, X, Y, Shift);
    } else if (Option2->isChecked()) {
        ZoomOut(*Picture2, X, Y, Shift);
    } else {
        // Unlike the map view, the image view takes clicks whether or not a map is available.
        ImagePick(X, Y);
    }
}

bool GeoRefForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        const int button = vbButton(press->button());
        const int shift = vbShift(press->modifiers());
        const float x = float(press->position().x());
        const float y = float(press->position().y());
        // Element 0 of each label array is the hidden template, so only rows from 1 up are
        // dispatched.
        const auto rowOf = [watched](const ControlArray<QLabel>& labels) {
            return labels.indexOf(static_cast<const QLabel*>(watched));
        };
        if (const int row = rowOf(CounterLabel); row > 0) {
            CounterLabel_MouseDown(row, button, shift, x, y);
        } else if (const int row = rowOf(UTMLabel); row > 0) {
            UTMLabel_MouseDown(row, button, shift, x, y);
        } else if (const int row = rowOf(PixelLabel); row > 0) {
            PixelLabel_MouseDown(row, button, shift, x, y);
        } else if (const int row = rowOf(DeltaLabel); row > 0) {
            DeltaLabel_MouseDown(row, button, shift, x, y);
        }
    } else if (event->type() == QEvent::FocusIn && (watched == Text1 || watched == Text2)) {
        // After the focus has settled, or the click that gave it would
        // place the cursor over the selection.
        QTimer::singleShot(0, this, [this, watched] {
            if (watched == Text1) {
                Text1_GotFocus();
            } else {
                Text2_GotFocus();
            }
        });
    } else if (event->type() == QEvent::FocusOut && watched == ExitButton) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost because the window was deactivated or a popup opened does not count; only a
        // move within the window calls ExitButton_LostFocus.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            ExitButton_LostFocus();
        }
    }
    // Every event still goes on to the base filter, so nothing is swallowed here.
    return QDialog::eventFilter(watched, event);
}
