#include "base/settings.h"
#include "controls/formproperties.h"

#include "testmain.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace {

const QString Key = QStringLiteral("Software\\Brellwick Corporation\\Task");

// Joins the fields in the order object, property, key, value name, default and a closing "1". A
// semicolon inside any argument would shift the fields after it, so the test defaults have none.
QString Item(const QString &form, const QString &property, const QString &value,
             const QString &defaultText)
{
    return QStringList{form, property, Key, value, defaultText, QStringLiteral("1")}.join(u';');
}

// The abbreviation list's placement items.
QStringList AbbreviationItems()
{
    // Height and ClientWidth are not measured alike: the height includes the window frame, the
    // width is the inner area only.
    const QString form = QStringLiteral("frmAbbreviation");
    return {
        Item(form, QStringLiteral("Left"), QStringLiteral("AbbrevLeft"), QStringLiteral("100")),
        Item(form, QStringLiteral("Top"), QStringLiteral("AbbrevTop"), QStringLiteral("100")),
        Item(form, QStringLiteral("Height"), QStringLiteral("AbbrevHeight"), QStringLiteral("400")),
        Item(form, QStringLiteral("ClientWidth"), QStringLiteral("AbbrevWidth"),
             QStringLiteral("530"))};
}

} // namespace

// A child with properties of every kind the manager meets.
class Swatch : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor Color MEMBER m_color)
    Q_PROPERTY(QString Caption MEMBER m_caption)
    Q_PROPERTY(QChar Accel MEMBER m_accel)
    Q_PROPERTY(bool Flat MEMBER m_flat)

public:
    using QWidget::QWidget;

    // The starting values differ from the stored ones in childPropertiesByKind, so a value that
    // was not applied can be told from one that was.
    QColor m_color = Qt::black;
    QString m_caption = QStringLiteral("designed");
    QChar m_accel = u'a';
    bool m_flat = false;
};

class TestObjMgr : public QObject
{
    Q_OBJECT

private:
    // The manager is not given this object; the tests see its values because both work on the same
    // stored settings.
    IniSettings m_settings;

    // The geometry 10, 20, 200, 150 stands for the designed placement, which must survive whenever
    // an item cannot be applied. The swatch is a child of the form and is deleted with it.
    static std::unique_ptr<QWidget> makeForm(const QString &name)
    {
        auto form = std::make_unique<QWidget>();
        form->setObjectName(name);
        form->setGeometry(10, 20, 200, 150);
        auto *swatch = new Swatch(form.get());
        swatch->setObjectName(QStringLiteral("pnlSwatch"));
        return form;
    }

    static Swatch *swatchOf(QWidget &form) { return form.findChild<Swatch *>(); }

private slots:
    void init() { m_settings.eraseSection(QString()); }

    void firstRunAppliesTheDefaults()
    {
        auto form = makeForm(QStringLiteral("frmAbbreviation"));
        FormProperties manager(form.get());
        manager.setItems(AbbreviationItems());
        manager.loadProperties();
        QCOMPARE(form->pos(), QPoint(100, 100));
        QCOMPARE(form->height(), 400);
        QCOMPARE(form->width(), 530);
    }

    void roundTripUnderTheProgramKey()
    {
        {
            auto form = makeForm(QStringLiteral("frmAbbreviation"));
            auto *manager = new FormProperties(form.get());
            manager->setItems(AbbreviationItems());
            manager->loadProperties();
            form->setGeometry(123, 45, 610, 333);
            manager->saveProperties();
        }
        QCOMPARE(m_settings.readString(QString(), QStringLiteral("AbbrevLeft"), QString()),
                 QStringLiteral("123"));
        QCOMPARE(m_settings.readString(QString(), QStringLiteral("AbbrevTop"), QString()),
                 QStringLiteral("45"));
        QCOMPARE(m_settings.readString(QString(), QStringLiteral("AbbrevHeight"), QString()),
                 QStringLiteral("333"));
        QCOMPARE(m_settings.readString(QString(), QStringLiteral("AbbrevWidth"), QString()),
                 QStringLiteral("610"));

        auto again = makeForm(QStringLiteral("frmAbbreviation"));
        FormProperties manager(again.get());
        manager.setItems(AbbreviationItems());
        manager.loadProperties();
        QCOMPARE(again->geometry(), QRect(123, 45, 610, 333));
    }

    // The stored Height is the window's outer height, frame included, both
    // when it is applied before the window is shown and when it is saved.
    void heightIsTheOuterHeight()
    {
        m_settings.writeString(QString(), QStringLiteral("AbbrevHeight"), QStringLiteral("380"));
        auto form = makeForm(QStringLiteral("frmAbbreviation"));
        FormProperties manager(form.get());
        manager.setItems(AbbreviationItems());
        manager.loadProperties();
        form->show();
        QVERIFY(form->frameGeometry().height() > form->height());
        QCOMPARE(form->frameGeometry().height(), 380);
        QCOMPARE(form->width(), 530);

        form->resize(530, 300);
        manager.saveProperties();
        QCOMPARE(m_settings.readString(QString(), QStringLiteral("AbbrevHeight"), QString()),
                 QString::number(form->frameGeometry().height()));
        QCOMPARE(
            m_settings.readString(QString(), QStringLiteral("AbbrevWidth"), QStringLiteral("")),
            QStringLiteral("530"));

        // Applied to a shown window, the frame is known at once.
        m_settings.writeString(QString(), QStringLiteral("AbbrevHeight"), QStringLiteral("250"));
        manager.loadProperties();
        QCOMPARE(form->frameGeometry().height(), 250);
    }

    void unreadableValueKeepsTheDesignedValue()
    {
        m_settings.writeString(QString(), QStringLiteral("AbbrevLeft"), QStringLiteral("wide"));
        m_settings.writeString(QString(), QStringLiteral("AbbrevTop"), QString());
        auto form = makeForm(QStringLiteral("frmAbbreviation"));
        FormProperties manager(form.get());
        manager.setItems(AbbreviationItems());
        manager.loadProperties();
        QCOMPARE(form->pos(), QPoint(10, 20));
        QCOMPARE(form->width(), 530);
    }

    void skipsLinesWithoutATarget()
    {
        auto form = makeForm(QStringLiteral("frmYear"));
        FormProperties manager(form.get());
        manager.setItems({QStringLiteral(" ; ;\t;;"),
                          Item(QStringLiteral("frmYear"), QStringLiteral("Colour"),
                               QStringLiteral("YearColour"), QStringLiteral("clRed")),
                          Item(QStringLiteral("lblMissing"), QStringLiteral("Left"),
                               QStringLiteral("MissingLeft"), QStringLiteral("5")),
                          Item(QStringLiteral("frmyear"), QStringLiteral("Left"),
                               QStringLiteral("YearLeft"), QStringLiteral("30"))});
        manager.loadProperties();
        QCOMPARE(form->pos(), QPoint(10, 20));
        manager.saveProperties();
        QVERIFY(!m_settings.valueExists(QString(), QStringLiteral("YearColour")));
        QVERIFY(!m_settings.valueExists(QString(), QStringLiteral("MissingLeft")));
        QVERIFY(!m_settings.valueExists(QString(), QStringLiteral("YearLeft")));
    }

    void childPropertiesByKind_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("applied");
        QTest::newRow("colour name") << "Color"
                                     << "clRed" << QVariant(QColor(Qt::red));
        QTest::newRow("colour number") << "Color"
                                       << "255" << QVariant(QColor(Qt::red));
        QTest::newRow("colour not readable") << "Color"
                                             << "reddish" << QVariant(QColor(Qt::black));
        QTest::newRow("text") << "Caption"
                              << "a; b" << QVariant(QStringLiteral("a; b"));
        QTest::newRow("character") << "Accel"
                                   << "xyz" << QVariant(QChar(u'x'));
        QTest::newRow("Boolean never applied") << "Flat"
                                               << "1" << QVariant(false);
        QTest::newRow("system colour name")
            << "Color"
            << "clBtnFace" << QVariant(QApplication::palette().color(QPalette::Button));
        QTest::newRow("system text colour")
            << "Color"
            << "clWindowText" << QVariant(QApplication::palette().color(QPalette::Text));
        QTest::newRow("cursor name") << "cursor"
                                     << "crHourGlass" << QVariant(int(Qt::WaitCursor));
    }
    void childPropertiesByKind()
    {
        QFETCH(QString, property);
        QFETCH(QString, stored);
        QFETCH(QVariant, applied);
        m_settings.writeString(QString(), QStringLiteral("Swatch"), stored);
        auto form = makeForm(QStringLiteral("frmFilter"));
        FormProperties manager(form.get());
        manager.setItems(
            {Item(QStringLiteral("pnlSwatch"), property, QStringLiteral("Swatch"), QString())});
        manager.loadProperties();
        QVariant value = swatchOf(*form)->property(property.toLatin1().constData());
        if (property == QLatin1String("cursor"))
            value = int(value.value<QCursor>().shape());
        QCOMPARE(value, applied);
    }

    void savesEachKindAsText()
    {
        auto form = makeForm(QStringLiteral("frmFilter"));
        Swatch *swatch = swatchOf(*form);
        swatch->m_color = QColor(248, 252, 201);
        swatch->m_flat = true;
        swatch->setCursor(Qt::PointingHandCursor);
        FormProperties manager(form.get());
        const QString child = QStringLiteral("pnlSwatch");
        manager.setItems({Item(child, QStringLiteral("Color"), QStringLiteral("SwColor"), {}),
                          Item(child, QStringLiteral("Flat"), QStringLiteral("SwFlat"), {}),
                          Item(child, QStringLiteral("cursor"), QStringLiteral("SwCursor"), {})});
        manager.saveProperties();
        QCOMPARE(m_settings.readString(QString(), QStringLiteral("SwColor"), QString()),
                 QStringLiteral("13237496"));
        QVERIFY(m_settings.valueExists(QString(), QStringLiteral("SwFlat")));
        QCOMPARE(m_settings.readString(QString(), QStringLiteral("SwFlat"), QStringLiteral("x")),
                 QString());
        QCOMPARE(m_settings.readString(QString(), QStringLiteral("SwCursor"), QString()),
                 QStringLiteral("crHandPoint"));
    }
};

KESTRANE_TEST_MAIN(TestObjMgr)
#include "test_formproperties.moc"
