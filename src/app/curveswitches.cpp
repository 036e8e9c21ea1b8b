#include "app/curveswitches.h"

#include "app/columnlistmodel.h"
#include "import/recordingloader.h"
#include "model/chartstate.h"
#include "model/curveslots.h"
#include "model/openedrecording.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <optional>

CurveSwitches::CurveSwitches(const std::array<QCheckBox*, 4>& switches, const ChartState& state,
                             const OpenedRecording& recording, RecordingLoader& loader, QWidget& window)
    : QObject(&window), m_switches(switches), m_state(state), m_recording(recording), m_loader(loader), m_window(window)
{
    for (std::size_t slot = 0; slot < CurveSlots.size(); ++slot) {
        QCheckBox* box = m_switches[slot];
        m_captions[slot] = box->text();
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, slot, box](QPoint pos) { showCurveColumnMenu(slot, box->mapToGlobal(pos)); });
    }
    connect(&loader, &RecordingLoader::headerRead, this, &CurveSwitches::showCurveNames);
}

namespace {

// The most columns the menu lists as entries of its own, about a screen's height. A header
// of more columns gets a search field over a list instead, which stays quick at any width:
// a menu of a million entries would take minutes and a gigabyte to build.
constexpr int MenuColumns = 40;

// Up, Down and the page keys in the search field move through the list, while the typing
// goes on in the field.
class ListKeys : public QObject {
public:
    ListKeys(QListView* list, QObject* parent) : QObject(parent), m_list(list) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: QCoreApplication::sendEvent(m_list, event); return true;
        default: return false;
        }
    }

private:
    QListView* m_list;
};

// The search field and the list of the columns it finds, as the menu's one entry; the
// current column is marked and shown. A click on a column, or Enter on the marked one,
// takes it and closes the menu.
void addColumnSearch(QMenu& menu, const QStringList& header, int current, std::optional<int>& chosen)
{
    auto* panel = new QWidget(&menu);
    auto* search = new QLineEdit(panel);
    search->setObjectName(QStringLiteral("columnSearch"));
    search->setPlaceholderText(CurveSwitches::tr("查找列：名称或列号"));
    search->setClearButtonEnabled(true);
    auto* list = new QListView(panel);
    list->setObjectName(QStringLiteral("columnList"));
    auto* model = new ColumnListModel(header, list);
    list->setModel(model);
    list->setUniformItemSizes(true); // rows are not measured one by one
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFocusPolicy(Qt::NoFocus);
    const QFontMetrics metrics(list->font());
    list->setFixedSize(metrics.averageCharWidth() * 36, metrics.height() * 18);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(search);
    layout->addWidget(list);
    auto* entry = new QWidgetAction(&menu);
    entry->setDefaultWidget(panel);
    menu.addAction(entry);

    const auto mark = [list, model](int row) {
        if (row < 0 || row >= model->rowCount())
            return;
        list->setCurrentIndex(model->index(row));
        list->scrollTo(model->index(row), QAbstractItemView::PositionAtCenter);
    };
    mark(model->rowOf(current));
    QObject::connect(search, &QLineEdit::textChanged, list, [model, mark](const QString& text) {
        model->search(text);
        mark(0);
    });
    const auto take = [&menu, &chosen, model](const QModelIndex& index) {
        if (!index.isValid())
            return;
        chosen = model->columnAt(index.row());
        menu.close();
    };
    QObject::connect(list, &QListView::clicked, &menu, take);
    QObject::connect(search, &QLineEdit::returnPressed, &menu, [list, take] { take(list->currentIndex()); });
    search->installEventFilter(new ListKeys(list, search));
    // Typing goes to the field as soon as the menu is up.
    QObject::connect(&menu, &QMenu::aboutToShow, search, [&menu, entry, search] {
        QTimer::singleShot(0, search, [&menu, entry, search] {
            menu.setActiveAction(entry);
            search->setFocus(Qt::PopupFocusReason);
        });
    });
}

} // namespace

void CurveSwitches::showCurveColumnMenu(std::size_t slot, QPoint globalPos)
{
    const StoredRecords& stored = m_recording.stored();
    const QStringList header = stored.headerNames();
    if (header.isEmpty() || !m_state.chartShown)
        return;
    const int current = stored.curveColumns()[slot];
    QMenu menu(&m_window);
    menu.setObjectName(QStringLiteral("curveColumnMenu"));
    std::optional<int> chosen;
    if (header.size() <= MenuColumns) {
        for (int column = 0; column < header.size(); ++column) {
            QAction* action = menu.addAction(columnLetters(column) + QStringLiteral("  ") + header[column]);
            action->setCheckable(true);
            action->setChecked(column == current);
            action->setData(column);
        }
    } else {
        addColumnSearch(menu, header, current, chosen);
    }
    if (const QAction* action = menu.exec(globalPos); action && action->data().isValid())
        chosen = action->data().toInt();
    // The chart's keys act after the menu, not the range box that had the focus before it.
    m_window.setFocus(Qt::PopupFocusReason);
    if (chosen)
        m_loader.chooseCurveColumn(slot, *chosen);
}

// A switch whose curve reads another column than its own shows that column's name, cut with
// "…" where it does not fit; the switch keeps its colour.
void CurveSwitches::showCurveNames()
{
    const ChosenCurves chosen = m_loader.curveChoice().chosenFor(m_recording.stored().headerNames());
    for (std::size_t slot = 0; slot < CurveSlots.size(); ++slot) {
        QCheckBox* box = m_switches[slot];
        if (!chosen[slot]) {
            box->setText(m_captions[slot]);
            continue;
        }
        // The room beside the tick, in pixels.
        const int room = box->width() - box->iconSize().width() - 8;
        box->setText(QFontMetrics(box->font()).elidedText(m_recording.records().curveName(slot), Qt::ElideRight, room));
    }
}
