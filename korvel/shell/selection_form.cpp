/*
 * A modal dialog that lists loaded files as radio buttons and reports which one the user accepts.
 * One shared instance is made on demand, parented to the main window, and copies its list kind,
 * starting selection and prompt from shared state when built. Callers set its public members, show
 * it modally, read Selection and release it, as chooseLoadedBlock does. Nothing is laid out until
 * the first show, when the buttons and the dialog's size are worked out from the chosen kind's
 * file names and the font. Accept, or a double click on an entry, stores the checked entry's
 * 1-based number in Selection and closes the dialog.
 */
#include "korvel/shell/selection_form.h"

#include "korvel/shell/main_form.h"
#include "korvel/workspace/agnav_block.h"
#include "korvel/workspace/layer_records.h"
#include "platform/control_array_loaders.h"
#include "platform/form_design_kit.h"
#include "platform/literal_caption.h"
#include "platform/option_group.h"
#include "platform/show_modal.h"
#include "platform/single_form.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

// State kept between runs of the dialog: a new form copies ListType, Selection and Prompt from it,
// and LoadList writes the candidate blocks into it.
SelectionFormData g_data;
// Holds the one form; instance() creates it when absent and release() drops it.
SingleForm<SelectionForm> g_form;

// The design's question; Form_Load also starts the width from this text, so the dialog is never
// narrower than it even when another prompt is shown.
const QString kDesignQuestion = QStringLiteral("Which file would you like to apply this to?");

// The layout's distances in pixels. The sizes the form was laid out with
// were outer sizes of a fixed dialog on the classic desktop, a 3-pixel frame
// around it and a 19-pixel caption above; the window manager adds its own.
constexpr int kFrameWidth = 2 * 3;
constexpr int kFrameHeight = 19 + 2 * 3;
constexpr int kMargin = 8;
constexpr int kTemplateTop = 8; // 120 twips
// Step from one entry's top to the next; with n entries the last one sits at 8 + 17 n pixels.
constexpr int kOptionPitch = 17;
constexpr int kOptionHeight = 15;
constexpr int kAcceptBelowOption = 15;
constexpr int kAcceptWidth = 81;
constexpr int kAcceptHeight = 25;
constexpr int kBelowAccept = 31;
constexpr int kBesideText = 22;
constexpr int kRightOfAccept = 11;

// File name of the given block number, or an empty string for numbers below 1, above BlockCount or
// past the Blocks vector, which is indexed from 1.
QString blockFileName(int block)
{
    const AgnavData& agnav = agnavData();
    return block >= 1 && block <= agnav.BlockCount && block < int(agnav.Blocks.size())
        ? agnav.Blocks[std::size_t(block)].FileName
        : QString();
}

} // namespace

SelectionFormData& selectionFormData()
{
    return g_data;
}

// Zero or one block needs no question: the count itself is returned, so 0 means none and 1 the
// only block. Otherwise the result is the accepted entry, or 0 when the dialog is rejected or the
// choice is out of range.
int chooseLoadedBlock()
{
    const int blocks = agnavData().BlockCount;
    if (blocks <= 1) {
        return blocks;
    }
    SelectionForm& chooser = SelectionForm::instance();
    chooser.Selection = 1;
    chooser.ListType = SelectionListBlocks;
    const bool accepted = ShowModal(chooser) == QDialog::Accepted;
    const int choice = chooser.Selection;
    // Released only after Selection has been read; the next call builds a fresh form.
    SelectionForm::release();
    return accepted && choice >= 1 && choice <= blocks ? choice : 0;
}

void resetSelectionFormData()
{
    // Puts the shared state back to its defaults; a form built afterwards starts from them.
    g_data = SelectionFormData();
}

SelectionForm& SelectionForm::instance()
{
    return g_form.instance([] { return new SelectionForm(MainForm::existing()); });
}

void SelectionForm::release()
{
    g_form.release();
}

// Only the design controls are built here: the question label, option 0 as a hidden template and
// the Accept button; the entries are added by Form_Load on the first show.
SelectionForm::SelectionForm(QWidget* parent)
    : QDialog(parent)
    , ListType(g_data.ListType)
    , Selection(g_data.Selection)
    , Prompt(g_data.Prompt)
{
    designFixedDialog(*this, QStringLiteral("SelectionForm"), QStringLiteral("Select a file..."));

    FileNameLabel = new QLabel(kDesignQuestion, this);
    FileNameLabel->setObjectName(QStringLiteral("FileNameLabel"));
    FileNameLabel->move(kMargin, kTemplateTop - 4);

    QRadioButton* option = newOptionButton(QStringLiteral("Filename"), *this);
    option->setObjectName(FileNameOption.elementName(0));
    option->setGeometry(kMargin, kTemplateTop, 200, kOptionHeight);
    FileNameOption.setElement(0, option);
    // Each element the loader produces gets this form as its event filter, which is how a double
    // click on an entry reaches FileNameOption_DblClick.
    FileNameOption.setLoader(widgetLoader(FileNameOption,
        std::function<void(QRadioButton&, int)>(
            [this](QRadioButton& element, int) { element.installEventFilter(this); })));

    AcceptButton = new QPushButton(QStringLiteral("Accept"), this);
    AcceptButton->setObjectName(QStringLiteral("AcceptButton"));
    AcceptButton->resize(kAcceptWidth, kAcceptHeight);
    // The default button, so Enter in the dialog accepts.
    AcceptButton->setDefault(true);
    connect(AcceptButton, &QPushButton::clicked, this, [this] { AcceptButton_Click(); });
}

SelectionForm::~SelectionForm() = default;

void SelectionForm::LoadList(const std::vector<int>& blocks)
{
    // Candidates is read from index 1, so slot 0 is never listed: an empty list becomes one unused
    // zero and yields no entries, and a caller's list must keep its first slot spare likewise.
    g_data.Candidates = blocks.empty() ? std::vector<int>(1) : blocks;
}

void SelectionForm::showEvent(QShowEvent* event)
{
    // The form is loaded when it is first shown, after the caller has set
    // its public members.
    if (!m_loaded) {
        // Set before Form_Load so that a later show, after the dialog was hidden, does not add the
        // entries a second time.
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

// Names in display order, one per entry: blocks 1 to BlockCount, GIS layers or images taken
// through their order vectors from position 1, or the candidate blocks. Positions past a vector's
// end are dropped, indices pointing nowhere give an empty name, and unknown kinds give none.
QStringList SelectionForm::candidateNames() const
{
    QStringList names;
    const LayerData& layers = layerData();
    switch (ListType) {
    case SelectionListBlocks:
        for (int b = 1; b <= agnavData().BlockCount; ++b) {
            names << blockFileName(b);
        }
        break;
    case SelectionListGISLayers:
        for (int p = 1; p <= layers.GISCount && p < int(layers.GISOrder.size()); ++p) {
            const int index = layers.GISOrder[std::size_t(p)];
            names << (index >= 1 && index < int(layers.GISLayers.size())
                    ? layers.GISLayers[std::size_t(index)].FileName
                    : QString());
        }
        break;
    case SelectionListImages:
        for (int p = 1; p <= layers.ImageCount && p < int(layers.ImageOrder.size()); ++p) {
            const int index = layers.ImageOrder[std::size_t(p)];
            names << (index >= 1 && index < int(layers.Images.size())
                    ? layers.Images[std::size_t(index)].FileName
                    : QString());
        }
        break;
    case SelectionListCandidates:
        for (std::size_t i = 1; i < g_data.Candidates.size(); ++i) {
            names << blockFileName(g_data.Candidates[i]);
        }
        break;
    default:
        break;
    }
    return names;
}

void SelectionForm::Form_Load()
{
    const QFontMetrics metrics(font());
    int widest = metrics.horizontalAdvance(kDesignQuestion);
    // Option 0 stays hidden; it serves only as the pattern for loaded entries and never stands for
    // a file.
    QRadioButton& optionTemplate = FileNameOption[0];
    optionTemplate.hide();
    optionTemplate.move(kMargin, kTemplateTop);
    if (ListType == SelectionListCandidates) {
        // Only the candidate list shows the caller's Prompt; other kinds keep the design question.
        FileNameLabel->setText(Prompt);
    }
    FileNameLabel->adjustSize();

    const QStringList names = candidateNames();
    int top = kTemplateTop;
    // Entry i takes names[i - 1] one pitch below the previous one, so with three names the last
    // top is 8 + 3 × 17 = 59.
    for (int i = 1; i <= int(names.size()); ++i) {
        QRadioButton& option = FileNameOption.load(i);
        top += kOptionPitch;
        option.setText(literalCaption(names[i - 1]));
        // The caption with its round button must show whole.
        widest = std::max(widest, option.sizeHint().width());
        option.move(kMargin, top);
        option.show();
    }
    // The last entry starts checked. With no names UBound is 0, so the hidden template is checked
    // and Accept leaves Selection as it was.
    FileNameOption[FileNameOption.UBound()].setChecked(true);

    // With three names and a widest caption of 250: outer width 272, acceptTop 74, outer height 74
    // + 25 + 31 = 130, so the fixed client size is 266 × 105 and Accept sits at x 180.
    const int outerWidth = widest + kBesideText;
    const int acceptTop = top + kAcceptBelowOption;
    const int outerHeight = acceptTop + kAcceptHeight + kBelowAccept;
    for (int i = 0; i <= FileNameOption.UBound(); ++i) {
        // Every option, template included, gets one width, 8 pixels short of the client width: 258
        // in the example above.
        FileNameOption[i].resize(outerWidth - kFrameWidth - kMargin, kOptionHeight);
    }
    AcceptButton->move(outerWidth - kRightOfAccept - kAcceptWidth, acceptTop);
    setFixedSize(outerWidth - kFrameWidth, outerHeight - kFrameHeight);
    // A list longer than the screen scrolls, down to its Accept button.
    scrollWhenLargerThanScreen(*this);
}

void SelectionForm::AcceptButton_Click()
{
    // The highest checked index wins; option 0 is skipped, so Selection changes only when a listed
    // entry is checked.
    for (int i = 1; i <= FileNameOption.UBound(); ++i) {
        if (FileNameOption[i].isChecked()) {
            Selection = i;
        }
    }
    accept();
}

void SelectionForm::FileNameOption_DblClick(int Index)
{
    // Checks the entry first so that Accept reads it as the choice.
    FileNameOption[Index].setChecked(true);
    AcceptButton_Click();
}

bool SelectionForm::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on a loaded entry (index 1 upward) means choose and accept, and is consumed;
    // every other event goes through the dialog's own filter.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 1; i <= FileNameOption.UBound(); ++i) {
            if (watched == FileNameOption.at(i)) {
                FileNameOption_DblClick(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
