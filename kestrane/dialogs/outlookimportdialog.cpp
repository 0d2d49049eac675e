#include "dialogs/outlookimportdialog.h"

#include "app/mainwindow.h"
#include "base/dateformats.h"
#include "base/messages.h"
#include "desktop/appearance.h"
#include "dialogs/categories.h"
#include "dialogs/outlook.h"
#include "store/taskstore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OutlookImportDialog::OutlookImportDialog(MainWindow &main) : QDialog(&main), m_main(main)
{
    setWindowTitle(QStringLiteral("Outlook Import"));

    lblTitle = new QLabel(QStringLiteral("Import from Outlook"), this);
    lblTitle->setFont(QFont(QStringLiteral("Times New Roman"), 16, QFont::Bold));
    ApplyTitleStyle(lblTitle, main.TitleShadows);
    auto *about = new QLabel(
        QStringLiteral("Imports the appointments of your Outlook calendar as tasks, and the "
                       "items of your Outlook task list into the to-do list: the subject, date, "
                       "time, description and alarm of each.  Repeating events are not "
                       "transferred."),
        this);
    about->setWordWrap(true);

    cbCategory = new QComboBox(this);
    cbCategory->setEditable(true);
    cbCategory->setMaxVisibleItems(12);
    cbCategory->lineEdit()->setMaxLength(20);
    cbCategory->addItems(ReadCategoryFile(CategoryListFileName()));
    cbCategory->setCurrentIndex(cbCategory->count() > 0 ? 0 : -1);

    lblStatus = new QLabel(this);
    lblStatusTodo = new QLabel(this);
    for (QLabel *status : {lblStatus, lblStatusTodo})
        status->setTextFormat(Qt::PlainText);

    btStart = new QPushButton(QStringLiteral("Start"), this);
    btCancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(btStart, &QPushButton::clicked, this, [this] {
        StartImport();
        btStart->setEnabled(false);
    });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *category = new QHBoxLayout;
    category->addWidget(new QLabel(QStringLiteral("Category"), this));
    category->addWidget(cbCategory, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btStart);
    buttons->addWidget(btCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(about);
    layout->addLayout(category);
    layout->addWidget(lblStatus);
    layout->addWidget(lblStatusTodo);
    layout->addLayout(buttons);
}

void OutlookImportDialog::registerCommand(MainWindow &main)
{
    main.setHandler(QStringLiteral("ImportfromOutlook1Click"), [&main](const QString &) {
        OutlookImportDialog dialog(main);
        dialog.exec();
    });
}

void OutlookImportDialog::StartImport()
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
    const QString category = cbCategory->currentText();

    for (const OutlookAppointment &appointment : items.appointments) {
        m_main.store().insertTask(DayNumber(appointment.start.date()),
                                  {appointment.start.time().toString(DateFormats::shortTime()),
                                   category, appointment.note, BoolToYesNo(appointment.cancelled),
                                   BoolToYesNo(appointment.reminder)});
    }
    m_main.SortGridStore();
    QString added = QStringLiteral("Items added %1").arg(items.appointments.size());
    if (items.unreadable > 0)
        added += QStringLiteral(", %1 could not be read").arg(items.unreadable);
    lblStatus->setText(added);

    TextGrid &todos = m_main.gridNonday();
    const int row = m_main.currentRow(todos);
    for (const OutlookTask &task : items.tasks) {
        todos.insertEmptyRows(row, 1);
        todos.setRowCells(row, {category, task.note, BoolToYesNo(task.completed)});
    }
    lblStatusTodo->setText(QStringLiteral("Todos added %1").arg(items.tasks.size()));
}
