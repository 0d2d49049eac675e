#pragma once

#include "store/gridtextfile.h"
#include "store/textgrid.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class IniSettings;
class TextScrambler;

// Header texts by which the password list finds the columns that matter.
namespace PasswordHeader {
inline const QString Description = QStringLiteral("Description");
inline const QString Website = QStringLiteral("Website");
inline const QString Password = QStringLiteral("Password");
inline const QString Notes = QStringLiteral("Notes");
inline const QString DateAdded = QStringLiteral("Date added");
inline const QString UserId = QStringLiteral("User ID");
} // namespace PasswordHeader

// The pass phrase of gridPass.grd: the stored scrambled text of the settings
// unscrambled by the main window's scrambler. Nothing when the stored text is
// not a scrambled one or gives an empty phrase.
std::optional<QByteArray> PasswordPassPhrase(TextScrambler &enc1, const IniSettings &settings);

// A date and time in the locale's short date and long time formats; the time
// is left out at midnight exactly.
QString DateTimeText(const QDateTime &at);

// The password table: six columns found by their header texts, row 0 the
// header row, kept enciphered in gridPass.grd. The file hides the list from
// a casual look; it is no protection against anyone who has the program.
class PasswordList
{
public:
    using PassPhraseSource = std::function<std::optional<QByteArray>()>;

    static QStringList designedHeaders();
    static QList<int> designedWidths();
    static QString fileName();

    explicit PasswordList(PassPhraseSource passPhrase);

    TextGrid &grid() { return m_grid; }
    const TextGrid &grid() const { return m_grid; }

    // The first column from the left whose header equals the text; -1 when none.
    int columnOf(const QString &header) const;
    QString textUnder(const QString &header, int row) const;

    // A missing file leaves the table as it is. Otherwise the data cells are
    // emptied and the file read; cells read before a failure stay.
    GridIoResult loadGrid(const QString &fileName);
    // The key is built before the file is touched; a failure leaves the old
    // file whole.
    GridIoResult saveGrid(const QString &fileName) const;

    // Inserts an empty row at Row (rows from there move down), dated under
    // "Date added" when that column exists; returns the new row.
    int add(int row, const QDateTime &now);
    // Removes the row, or empties it when it is the only data row.
    void deleteRow(int row);
    // Moves a column with its header, cells and width.
    void moveColumn(int from, int to);

    // The text drawn for a cell: the data cells under "Password" masked when
    // asked, every other cell as it is.
    QString shownText(int column, int row, bool masked) const;
    // What a link click copies: the user ID, or the password when the user ID
    // is blank; empty when the chosen text is blank too.
    QString clipboardText(int row) const;

private:
    TextGrid m_grid;
    PassPhraseSource m_passPhrase;
};

// Writes the whole table as an HTML page with links, passwords in plain
// text. A new page is readable by its owner only.
GridIoResult ExportPasswordPage(const TextGrid &grid, const QString &fileName);
