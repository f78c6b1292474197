/*
 * Builds a form's fixed-size dialogs and controls at set pixel or twip positions. It can also move
 * an oversized dialog's controls into a scroll area that fits the screen.
 * scrollWhenLargerThanScreen must run after the dialog has its final size, because it reads that
 * size once. designOptionPair builds each pair through newOptionButton, inside a holder widget of
 * its own, so the pair gets its own FrameOptionGroup.
 */
#include "platform/form_design_kit.h"

#include "platform/option_group.h"
#include "platform/program_window.h"
#include "platform/screen_metrics.h"
#include "platform/vb_fonts.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>

void placeInTwips(QWidget& widget, double left, double top, double width, double height)
{
    // Each axis converts separately, so the left and width use the horizontal scale and the top
    // and height the vertical one.
    widget.setGeometry(
        twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

void designFixedDialog(QDialog& dialog, const QString& name, const QString& title)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    dialog.setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setFont(vbFont(QStringLiteral("MS Sans Serif"), 8));
}

void scrollWhenLargerThanScreen(QDialog& dialog)
{
    // The free screen area, less the dialog's frame margins, is the most its client area can show.
    const QSize room = availableArea().size().shrunkBy(windowFrame(dialog));
    const QSize whole = dialog.size();
    if (whole.width() <= room.width() && whole.height() <= room.height()) {
        return;
    }
    // The content keeps the dialog's whole size, so every control keeps its coordinates inside the
    // scroll area.
    auto* content = new QWidget;
    content->setFixedSize(whole);
    // Only direct, non-window children move; child dialogs stay with the dialog. The scroll area
    // is made after this loop, so it is not moved into its own content.
    for (QWidget* control : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow()) {
            // A control that changes its parent is hidden; it keeps its place.
            const bool hidden = control->isHidden();
            control->setParent(content);
            control->setHidden(hidden);
        }
    }
    auto* view = new QScrollArea(&dialog);
    view->setObjectName(QStringLiteral("ScrolledControls"));
    view->setFrameShape(QFrame::NoFrame);
    view->setWidget(content);
    // Room for the scroll bar that the other direction then needs.
    const int bar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &dialog);
    // A vertical bar takes width and a horizontal bar takes height. For example, with a 400x900
    // dialog and 1000x700 of room, the result is (400+bar)x900, which bounds to (400+bar)x700.
    QSize shown = whole;
    if (whole.height() > room.height()) {
        shown.rwidth() += bar;
    }
    if (whole.width() > room.width()) {
        shown.rheight() += bar;
    }
    shown = shown.boundedTo(room);
    view->setGeometry(QRect(QPoint(0, 0), shown));
    view->show();
    // The dialog shrinks to exactly the scroll area, which sits at (0, 0).
    dialog.setFixedSize(shown);
}

QLabel* designCaption(QWidget& parent, const QString& text, int x, int y, const QString& name)
{
    auto* label = new QLabel(text, &parent);
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLineEdit* designTextBox(QWidget& parent, const QString& name, int x, int y, int width, const QString& text)
{
    auto* box = new QLineEdit(text, &parent);
    box->setObjectName(name);
    box->setGeometry(x, y, width, DesignRowHeight);
    return box;
}

QComboBox* designCombo(
    QWidget& parent, const QString& name, int x, int y, int width, const QStringList& entries)
{
    auto* combo = new QComboBox(&parent);
    combo->setObjectName(name);
    combo->setGeometry(x, y, width, DesignRowHeight);
    combo->addItems(entries);
    return combo;
}

void designOptionPair(QWidget& parent, ControlArray<QRadioButton>& options, const QString& first,
    const QString& second, int x, int y, OptionPairLayout layout)
{
    const bool stacked = layout == OptionPairLayout::Stacked;
    auto* holder = new QWidget(&parent);
    // A stacked holder is 120x42 and a side-by-side holder is 180x21, matching the buttons'
    // 120-wide rows or two 90-pixel columns.
    holder->setGeometry(x, y, stacked ? 120 : 180, stacked ? 2 * DesignRowHeight : DesignRowHeight);
    const QString captions[] = { first, second };
    // Array elements are numbered from 1, while the captions are indexed from 0.
    for (int i = 1; i <= 2; ++i) {
        auto* option = newOptionButton(captions[i - 1], *holder);
        option->setObjectName(options.elementName(i));
        if (stacked) {
            option->setGeometry(0, (i - 1) * DesignRowHeight, 120, DesignRowHeight);
        } else {
            option->setGeometry((i - 1) * 90, 0, 88, DesignRowHeight);
        }
        options.setElement(i, option);
    }
}
