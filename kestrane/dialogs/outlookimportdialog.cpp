#include "dialogs/outlookimportdialog.h"

#include "base/dateformats.h"
#include "base/messages.h"
#include "desktop/appearance.h"
#include "dialogs/categories.h"
#include "dialogs/outlook.h"
#include "store/organiserdocument.h"
#include "store/taskstore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OutlookImportDialog::OutlookImportDialog(OrganiserDocument &document, int todoRow,
                                         bool titleShadows, QWidget *parent)
    : QDialog(parent), m_document(document), m_todoRow(todoRow)
{
    setWindowTitle(QStringLiteral("Outlook Import"));

    m_title = new QLabel(QStringLiteral("Import from Outlook"), this);
    m_title->setFont(QFont(QStringLiteral("Times New Roman"), 16, QFont::Bold));
    ApplyTitleStyle(m_title, titleShadows);
    auto *about = new QLabel(
        QStringLiteral("Imports the appointments of your Outlook calendar as tasks, and the "
                       "items of your Outlook task list into the to-do list: the subject, date, "
                       "time, description and alarm of each.  Repeating events are not "
                       "transferred."),
        this);
    about->setWordWrap(true);

    m_category = new QComboBox(this);
    m_category->setEditable(true);
    m_category->setMaxVisibleItems(12);
    m_category->lineEdit()->setMaxLength(20);
    m_category->addItems(ReadCategoryFile(CategoryListFileName()));
    m_category->setCurrentIndex(m_category->count() > 0 ? 0 : -1);

    m_appointmentStatus = new QLabel(this);
    m_todoStatus = new QLabel(this);
    for (QLabel *status : {m_appointmentStatus, m_todoStatus})
        status->setTextFormat(Qt::PlainText);

    m_start = new QPushButton(QStringLiteral("Start"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(m_start, &QPushButton::clicked, this, [this] {
        importItems();
        m_start->setEnabled(false);
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *category = new QHBoxLayout;
    auto *categoryLabel = new QLabel(QStringLiteral("Category"), this);
    categoryLabel->setBuddy(m_category);
    m_category->lineEdit()->setAccessibleName(categoryLabel->text());
    category->addWidget(categoryLabel);
    category->addWidget(m_category, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_start);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(about);
    layout->addLayout(category);
    layout->addWidget(m_appointmentStatus);
    layout->addWidget(m_todoStatus);
    layout->addLayout(buttons);
}

void OutlookImportDialog::importItems()
{
    const std::unique_ptr<OutlookSession> session = Outlook::current().connect();
    if (!session) {
        ShowError(QStringLiteral("Unable to connect to Outlook via OLE.  Are you sure you have "
                                 "Outlook (not Outlook Express) installed as your default MAPI "
                                 "client?"));
        return;
    }
    // Everything is read before anything changes, so a failing Outlook never
    // leaves half an import behind.
    const std::optional<OutlookItems> read = ReadOutlookItems(*session);
    if (!read) {
        ShowError(QStringLiteral("Outlook stopped answering while its items were read.  "
                                 "Nothing was imported."));
        return;
    }
    const OutlookItems &items = *read;
    const QString category = m_category->currentText();

    QList<DatedTask> appointments;
    for (const OutlookAppointment &appointment : items.appointments) {
        appointments.append({appointment.start.date(),
                             {appointment.start.time().toString(DateFormats::shortTime()), category,
                              appointment.note, BoolToYesNo(appointment.cancelled),
                              BoolToYesNo(appointment.reminder)}});
    }
    m_document.insertTasks(appointments);
    QString added = QStringLiteral("Items added %1").arg(items.appointments.size());
    if (items.unreadable > 0)
        added += QStringLiteral(", %1 could not be read").arg(items.unreadable);
    m_appointmentStatus->setText(added);

    TextGrid &todos = m_document.todos();
    for (const OutlookTask &task : items.tasks) {
        todos.insertEmptyRows(m_todoRow, 1);
        todos.setRowCells(m_todoRow, {category, task.note, BoolToYesNo(task.completed)});
    }
    m_todoStatus->setText(QStringLiteral("Todos added %1").arg(items.tasks.size()));
}
