/*
 * Checks the helpers that split a semicolon-separated item line into fields, map a key path to a
 * settings section, and turn property values into text and back. All tests but one are
 * table-driven: Qt Test first calls the slot whose name ends in _data, then runs its partner once
 * per row, where QFETCH reads the cells by column name. The tests share no state, so rows can be
 * added or reordered freely.
 */
#include "controls/formpropertyitem.h"

#include "testmain.h"

class TestObjMgrItem : public QObject
{
    Q_OBJECT

private slots:
    void extractField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("field");
        // Six fields counted from 0: index 4 is 336 and index 5 is the last. Index 6 therefore
        // asks for a field that does not exist, which must give an empty string.
        const QString item =
            QStringLiteral("frmYear;ClientHeight;Software\\Brellwick Corporation\\Task;"
                           "YearHeight;336;1");
        QTest::newRow("first") << item << 0 << QStringLiteral("frmYear");
        QTest::newRow("key") << item << 2
                             << QStringLiteral("Software\\Brellwick Corporation\\Task");
        QTest::newRow("default") << item << 4 << QStringLiteral("336");
        QTest::newRow("past the end") << item << 6 << QString();
        // Blanks, tabs and control characters are cut from both ends of a field, so field 1 comes
        // back as Top. The next row shows that a blank inside a field stays.
        QTest::newRow("trimmed of blanks and controls")
            << QStringLiteral(" a ;\t Top \x01;") << 1 << QStringLiteral("Top");
        QTest::newRow("inner blanks kept")
            << QStringLiteral("x;Client Width;") << 1 << QStringLiteral("Client Width");
        // Adjacent separators enclose an empty field. If they were merged, index 1 would return c.
        QTest::newRow("empty between separators") << QStringLiteral("a;;c") << 1 << QString();
    }
    void extractField()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QString, field);
        // An empty and a null QString compare equal, so rows that expect QString() accept either.
        QCOMPARE(ExtractField(text, index, QLatin1Char(';')), field);
    }

    void hasItemFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("has");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("separators and blanks") << QStringLiteral(" ; ;\t; ;") << false;
        // Fields 0 to 3 decide whether a line counts. A default in field 4 and the 1 in field 5 do
        // not make an item by themselves, while FilterTop in the next row does because it sits in
        // field 3.
        QTest::newRow("only a default") << QStringLiteral(";;;;100;1") << false;
        QTest::newRow("value name alone") << QStringLiteral(";;;FilterTop") << true;
        QTest::newRow("component alone") << QStringLiteral("frmFilter") << true;
    }
    void hasItemFields()
    {
        QFETCH(QString, line);
        QFETCH(bool, has);
        QCOMPARE(HasItemFields(line), has);
    }

    void itemFromLine()
    {
        // Fields are assigned by position: 0 is the component, 1 the property, 3 the value name
        // and 4 the default. The default stays the text 400 and is not converted here.
        const FormPropertyItem item = FormPropertyItem::fromLine(
            QStringLiteral("frmAbbreviation;Height;Software\\Brellwick Corporation\\Task;"
                           "AbbrevHeight;400;1"));
        QCOMPARE(item.component, QStringLiteral("frmAbbreviation"));
        QCOMPARE(item.property, QStringLiteral("Height"));
        QCOMPARE(item.valueName, QStringLiteral("AbbrevHeight"));
        QCOMPARE(item.defaultText, QStringLiteral("400"));
    }

    void sectionOfKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("section");
        // The program's own key is reachable and has an empty section. An empty section therefore
        // cannot signal failure, which is why the result is an optional.
        QTest::newRow("program key")
            << QStringLiteral("Software\\Brellwick Corporation\\Task") << true << QString();
        // Neither letter case nor a trailing backslash may affect the match.
        QTest::newRow("other case")
            << QStringLiteral("SOFTWARE\\Brellwick Corporation\\TASK\\") << true << QString();
        QTest::newRow("below it") << QStringLiteral("Software\\Brellwick Corporation\\Task\\Win")
                                  << true << QStringLiteral("Win");
        QTest::newRow("elsewhere") << QStringLiteral("Software\\Other") << false << QString();
        // Tasks begins with the same characters as Task, but a match must end at a whole path
        // part. A plain prefix comparison would accept this key.
        QTest::newRow("prefix of a name")
            << QStringLiteral("Software\\Brellwick Corporation\\Tasks") << false << QString();
    }
    void sectionOfKey()
    {
        QFETCH(QString, key);
        QFETCH(bool, reachable);
        QFETCH(QString, section);
        const auto found = SettingsSectionOfKey(key);
        QCOMPARE(found.has_value(), reachable);
        // A mismatch in the comparison above has already left the function, so found holds a value
        // here. The section cell of unreachable rows is not used.
        if (reachable)
            QCOMPARE(*found, section);
    }

    void propertyText_data()
    {
        // The kind travels as an int and is cast back in the test function, so the column does not
        // depend on the enum being a registered meta type.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << int(PropertyKind::Integer) << QVariant(-42)
                                 << QStringLiteral("-42");
        QTest::newRow("named colour")
            << int(PropertyKind::Color) << QVariant(255) << QStringLiteral("clRed");
        // When several names share one colour value, the first of them is the expected text.
        QTest::newRow("first name of a colour")
            << int(PropertyKind::Color) << QVariant(0xC0C0C0) << QStringLiteral("clSilver");
        // A colour without a name is written as its decimal number, and the unnamed cursor below
        // falls back in the same way.
        QTest::newRow("unnamed colour")
            << int(PropertyKind::Color) << QVariant(13237496) << QStringLiteral("13237496");
        // The flag marks the low bits as an index of a system colour. The expression is unsigned
        // and is cast so that the variant holds an int like the other colour rows.
        QTest::newRow("system colour")
            << int(PropertyKind::Color) << QVariant(int(SystemColorFlag | 15u))
            << QStringLiteral("clBtnFace");
        QTest::newRow("named cursor") << int(PropertyKind::Cursor) << QVariant(int(Qt::WaitCursor))
                                      << QStringLiteral("crHourGlass");
        QTest::newRow("unnamed cursor")
            << int(PropertyKind::Cursor) << QVariant(int(Qt::OpenHandCursor))
            << QString::number(int(Qt::OpenHandCursor));
        QTest::newRow("character")
            << int(PropertyKind::Char) << QVariant(QChar(u'x')) << QStringLiteral("x");
        QTest::newRow("text") << int(PropertyKind::String) << QVariant(QStringLiteral("a b"))
                              << QStringLiteral("a b");
        // The kind decides, not the value: a valid Boolean still gives empty text when its kind is
        // unsupported.
        QTest::newRow("Boolean") << int(PropertyKind::Unsupported) << QVariant(true) << QString();
    }
    void propertyText()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(PropertyValueToText(PropertyKind(kind), value), text);
    }

    void propertyValue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("integer") << int(PropertyKind::Integer) << QStringLiteral("530")
                                 << QVariant(qlonglong(530));
        // An invalid QVariant in the value column means that the conversion must return nothing.
        QTest::newRow("not a number")
            << int(PropertyKind::Integer) << QStringLiteral("wide") << QVariant();
        QTest::newRow("empty integer") << int(PropertyKind::Integer) << QString() << QVariant();
        QTest::newRow("colour name")
            << int(PropertyKind::Color) << QStringLiteral("clRed") << QVariant(255);
        // Colours are read by name or by number, so text written by the number fallback can be
        // read back.
        QTest::newRow("colour number")
            << int(PropertyKind::Color) << QStringLiteral("255") << QVariant(255);
        QTest::newRow("system colour name")
            << int(PropertyKind::Color) << QStringLiteral("clInfoBk")
            << QVariant(int(SystemColorFlag | 24u));
        QTest::newRow("names match case")
            << int(PropertyKind::Color) << QStringLiteral("clred") << QVariant();
        QTest::newRow("cursor name") << int(PropertyKind::Cursor) << QStringLiteral("crHandPoint")
                                     << QVariant(int(Qt::PointingHandCursor));
        // Only the first character is taken, so yes gives y. Empty text has no first character and
        // gives no value.
        QTest::newRow("character")
            << int(PropertyKind::Char) << QStringLiteral("yes") << QVariant(QChar(u'y'));
        QTest::newRow("no character") << int(PropertyKind::Char) << QString() << QVariant();
        // Empty text is a proper value for a string, unlike for an integer or a character.
        // QVariant(QString()) is valid although its string is null, so this row does expect a
        // result.
        QTest::newRow("text") << int(PropertyKind::String) << QStringLiteral("")
                              << QVariant(QString());
        QTest::newRow("unsupported")
            << int(PropertyKind::Unsupported) << QStringLiteral("1") << QVariant();
    }
    void propertyValue()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        const auto found = PropertyValueFromText(PropertyKind(kind), text);
        QCOMPARE(found.has_value(), value.isValid());
        // QVariant compares numbers by value, so this does not pin down which integer type the
        // result holds.
        if (found)
            QCOMPARE(*found, value);
    }
};

// The class with Q_OBJECT lives in this source file, so its moc output has to be included below,
// after the class definition.
KESTRANE_CORE_TEST_MAIN(TestObjMgrItem)
#include "test_formpropertyitem.moc"
