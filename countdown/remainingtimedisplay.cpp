#include "remainingtimedisplay.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// What a screen reader gets of the digits: their text as the value.
class RemainingTimeAccessible : public QAccessibleWidget
{
public:
    explicit RemainingTimeAccessible(RemainingTimeDisplay *display)
        : QAccessibleWidget(display, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<RemainingTimeDisplay *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *makeInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("RemainingTimeDisplay") && object && object->isWidgetType())
        return new RemainingTimeAccessible(static_cast<RemainingTimeDisplay *>(object));
    return nullptr;
}

QString unit(int count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

RemainingTimeDisplay::RemainingTimeDisplay(QWidget *parent) : QLCDNumber(8, parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setAccessibleName(QStringLiteral("Remaining time"));
}

void RemainingTimeDisplay::showTime(const QString &text, int secondsLeft)
{
    m_text = text;
    display(text);
    if (secondsLeft >= 0 && (secondsLeft % 60 == 0 || secondsLeft <= 10))
        setAccessibleDescription(spokenTime(secondsLeft));
    else if (secondsLeft < 0)
        setAccessibleDescription(text);
}

QString RemainingTimeDisplay::spokenTime(int seconds)
{
    QStringList parts;
    if (seconds >= 3600)
        parts << unit(seconds / 3600, "hour", "hours");
    if (seconds % 3600 >= 60)
        parts << unit(seconds % 3600 / 60, "minute", "minutes");
    if (seconds % 60 != 0 || parts.isEmpty())
        parts << unit(seconds % 60, "second", "seconds");
    return parts.join(QLatin1Char(' '));
}
