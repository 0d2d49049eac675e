#include "secure/passwordlist.h"

#include "base/dateformats.h"
#include "base/programfolder.h"
#include "base/utility.h"
#include "secure/passwordfileenvelope.h"
#include "secure/secretsettings.h"
#include "secure/textscrambler.h"
#include "store/gridwriters.h"
#include "store/taskstore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

GridIoResult NoKey(const QString &fileName)
{
    return GridIoResult::failure(
        QStringLiteral("The key of %1 cannot be built: the stored pass phrase is not a "
                       "scrambled text.")
            .arg(QDir::toNativeSeparators(fileName)));
}

} // namespace

std::optional<QByteArray> PasswordPassPhrase(TextScrambler &enc1, const IniSettings &settings)
{
    // A stored text that cannot be unscrambled comes back empty-handed and is passed on as it is,
    // so callers have one case to test.
    std::optional<QByteArray> phrase = DecryptAd(enc1, SecretSettings::StoredPassPhrase(settings));
    // An empty phrase would give the cipher no key material at all.
    if (phrase && phrase->isEmpty())
        return std::nullopt;
    return phrase;
}

QString DateTimeText(const QDateTime &at)
{
    const QLocale locale;
    QString text = locale.toString(at.date(), DateFormats::shortDate());
    if (at.time() != QTime(0, 0))
        text += QLatin1Char(' ') + locale.toString(at.time(), DateFormats::longTime());
    return text;
}

QStringList PasswordList::designedHeaders()
{
    return {PasswordHeader::Description, PasswordHeader::Website,   PasswordHeader::Password,
            PasswordHeader::Notes,       PasswordHeader::DateAdded, PasswordHeader::UserId};
}

QList<int> PasswordList::designedWidths()
{
    return {165, 197, 138, 190, 122, 1};
}

QString PasswordList::fileName()
{
    return DataFile(QStringLiteral("gridPass.grd"));
}

PasswordList::PasswordList(PassPhraseSource passPhrase)
    : m_grid(6, 2), m_passPhrase(std::move(passPhrase))
{
    m_grid.setRowCells(0, designedHeaders());
    const QList<int> widths = designedWidths();
    for (int c = 0; c < widths.size(); ++c)
        m_grid.setColumnWidth(c, widths[c]);
}

int PasswordList::columnOf(const QString &header) const
{
    for (int c = 0; c < m_grid.colCount(); ++c) {
        if (m_grid.cell(c, 0) == header)
            return c;
    }
    return -1;
}

QString PasswordList::textUnder(const QString &header, int row) const
{
    return m_grid.cell(columnOf(header), row);
}

GridIoResult PasswordList::loadGrid(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return {};
    ClearGridCells(m_grid);
    const std::optional<QByteArray> phrase = m_passPhrase();
    if (!phrase)
        return NoKey(fileName);
    QByteArray plain;
    if (GridIoResult read = PasswordFileEnvelope(*phrase).load(fileName, plain); !read)
        return read;
    QBuffer buffer(&plain);
    buffer.open(QIODevice::ReadOnly);
    if (GridIoResult parsed = LoadGridStream(m_grid, buffer); !parsed)
        return GridIoResult::failure(QStringLiteral("Cannot read %1: %2")
                                         .arg(QDir::toNativeSeparators(fileName), parsed.message));
    return {};
}

GridIoResult PasswordList::saveGrid(const QString &fileName) const
{
    const std::optional<QByteArray> phrase = m_passPhrase();
    if (!phrase)
        return NoKey(fileName);
    QByteArray plain;
    QBuffer buffer(&plain);
    buffer.open(QIODevice::WriteOnly);
    if (GridIoResult written = SaveGridStream(m_grid, buffer); !written)
        return written;
    return PasswordFileEnvelope(*phrase).save(fileName, plain);
}

int PasswordList::add(int row, const QDateTime &now)
{
    // The one empty row of a new table takes the entry; a second would stay blank.
    const bool onlyRowEmpty =
        m_grid.rowCountTotal() == 2 && m_grid.rowCells(1).join(QString()).isEmpty();
    row = std::clamp(row, 1, m_grid.rowCountTotal());
    if (onlyRowEmpty)
        row = 1;
    else
        m_grid.insertEmptyRows(row, 1);
    const int dated = columnOf(PasswordHeader::DateAdded);
    if (dated >= 0)
        m_grid.setCell(dated, row, DateTimeText(now));
    return row;
}

void PasswordList::deleteRow(int row)
{
    if (m_grid.rowCountTotal() <= 2)
        m_grid.setRowCells(1, {});
    else
        m_grid.removeGridRow(row);
}

void PasswordList::moveColumn(int from, int to)
{
    const int count = m_grid.colCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    QList<int> widths;
    for (int c = 0; c < count; ++c)
        widths << m_grid.columnWidth(c);
    widths.move(from, to);
    m_grid.beginBulkChange();
    for (int r = 0; r < m_grid.rowCountTotal(); ++r)
        m_grid.rawRow(r).move(from, to);
    for (int c = 0; c < count; ++c)
        m_grid.setColumnWidth(c, widths[c]);
    m_grid.endBulkChange();
}

QString PasswordList::shownText(int column, int row, bool masked) const
{
    const QString text = m_grid.cell(column, row);
    if (masked && row > 0 && column == columnOf(PasswordHeader::Password))
        return QString(text.size(), QLatin1Char('*'));
    return text;
}

QString PasswordList::clipboardText(int row) const
{
    const QString userId = textUnder(PasswordHeader::UserId, row);
    const QString chosen = IsBlank(userId) ? textUnder(PasswordHeader::Password, row) : userId;
    return IsBlank(chosen) ? QString() : chosen;
}

GridIoResult ExportPasswordPage(const TextGrid &grid, const QString &fileName)
{
    // The page holds every password in plain text: it is made private before
    // a byte is written, and the writer keeps the permissions it finds.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const GridIoResult notCreated =
        GridIoResult::failure(QStringLiteral("Cannot Create file ") + fileName);
    const bool created = !QFileInfo::exists(fileName);
    if (created) {
        // NewOnly makes the open fail if the file has appeared since the check. The file is closed
        // at the end of this block, before the exporter opens it by name.
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
            return notCreated;
    } else if (!QFile::setPermissions(fileName, ownerOnly)) {
        return notCreated;
    }
    HtmlExportOptions options;
    options.wordWrap = true;
    options.linkAddresses = true;
    const GridIoResult result = ExportHtml(grid, fileName, options);
    // A page created here is removed after a failed export; a file that was there before is left
    // in place.
    if (!result && created)
        QFile::remove(fileName);
    return result;
}
