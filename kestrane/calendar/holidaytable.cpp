/*
 * Holds a built-in table of holidays by country and converts its compact date codes for display
 * and for the holiday list. A code has one of three shapes: "Jan01" is a fixed day, "22Oct" an
 * n-th weekday (ordinal digit, weekday digit with 1 = Sunday, month) and "20010413" a single date.
 * HolidayRecordsOf picks a country's records by index, HolidayCodeToText makes a short label from
 * a code, and HolidayRowFromRecord builds a list row whose day rule the functions in
 * holidayrules.cpp can read back.
 */
#include "calendar/holidaytable.h"

#include "base/utility.h"

#include <QLocale>

namespace {

// These are the month spellings used inside the date codes. They stay English whatever the locale,
// because they are matched against the table and not shown from here; position 0 is January.
const char *const EnglishMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// 1 ... 12 of an English month abbreviation; 0 for any other text.
int englishMonth(const QString &abbreviation)
{
    for (int month = 1; month <= 12; ++month) {
        // The match is exact, including case, so a code has to be spelled "Oct" and not "OCT" or
        // "oct".
        if (abbreviation == QLatin1String(EnglishMonths[month - 1]))
            return month;
    }
    return 0;
}

QString shortDayName(int weekday)
{
    // The same shift as in LongDayName, from 1 = Sunday to Qt's 1 = Monday, but with the short
    // name: weekday 2 gives (2 + 5) % 7 + 1 = 1, which is "Mon" in an English locale.
    return QLocale().dayName((weekday + 5) % 7 + 1, QLocale::ShortFormat);
}

// National holidays fall on a fixed day or an n-th weekday; the Christian
// feasts follow the Gregorian Easter date, the Jewish ones the Hebrew calendar
// (the first full day of each feast).
constexpr HolidayStructure Records[] = {
    {0, "Jan01", "New Year's Day"},
    {0, "Jan26", "Australia Day"},
    {0, "Apr25", "Anzac Day"},
    {0, "22Jun", "King's Birthday"},
    {0, "12Oct", "Labour Day"},
    {0, "Dec25", "Christmas Day"},
    {1, "Jan01", "Neujahr"},
    {1, "Jan06", "Heilige Drei Könige"},
    {1, "May01", "Staatsfeiertag"},
    {1, "Aug15", "Mariä Himmelfahrt"},
    {1, "Oct26", "Nationalfeiertag"},
    {1, "Nov01", "Allerheiligen"},
    {1, "Dec08", "Mariä Empfängnis"},
    {1, "Dec25", "Christtag"},
    {1, "Dec26", "Stefanitag"},
    {2, "Jan01", "Nieuwjaar/Jour de l'An"},
    {2, "May01", "Dag van de Arbeid/Fête du Travail"},
    {2, "Jul11", "Feest van de Vlaamse Gemeenschap/Fête de la Communauté flamande"},
    {2, "Jul21", "Nationale feestdag/Fête nationale"},
    {2, "Aug15", "Onze-Lieve-Vrouw-Hemelvaart/Assomption"},
    {2, "Nov01", "Allerheiligen/Toussaint"},
    {2, "Nov11", "Wapenstilstand/Armistice"},
    {2, "Nov15", "Koningsdag/Fête du Roi"},
    {2, "Dec25", "Kerstmis/Noël"},
    {3, "Jan01", "Confraternização Universal"},
    {3, "Jan20", "Dia de São Sebastião"},
    {3, "Jan25", "Aniversário de São Paulo"},
    {3, "Apr21", "Tiradentes"},
    {3, "Apr23", "Dia de São Jorge"},
    {3, "May01", "Dia do Trabalho"},
    {3, "Jul09", "Revolução Constitucionalista"},
    {3, "Sep07", "Independência do Brasil"},
    {3, "Oct12", "Nossa Senhora Aparecida"},
    {3, "Oct28", "Dia do Servidor Público"},
    {3, "Nov02", "Finados"},
    {3, "Nov15", "Proclamação da República"},
    {3, "Nov20", "Dia da Consciência Negra"},
    {3, "Dec25", "Natal"},
    {4, "Jan01", "New Year's Day"},
    {4, "Jul01", "Canada Day"},
    {4, "12Aug", "Civic Holiday"},
    {4, "12Sep", "Labour Day"},
    {4, "22Oct", "Thanksgiving"},
    {4, "Nov11", "Remembrance Day"},
    {4, "Dec25", "Christmas Day"},
    {4, "Dec26", "Boxing Day"},
    {5, "Jan01", "Jour de l'An"},
    {5, "Jun24", "Fête nationale du Québec"},
    {5, "Jul01", "Fête du Canada"},
    {5, "12Sep", "Fête du Travail"},
    {5, "22Oct", "Action de grâce"},
    {5, "Nov11", "Jour du Souvenir"},
    {5, "Dec25", "Noël"},
    {5, "Dec26", "Lendemain de Noël"},
    {6, "Jan01", "Nytårsdag"},
    {6, "Jun05", "Grundlovsdag"},
    {6, "Dec24", "Juleaften"},
    {6, "Dec25", "Juledag"},
    {6, "Dec26", "Anden juledag"},
    {7, "Jan01", "Uudenvuodenpäivä/Nyårsdagen"},
    {7, "Jan06", "Loppiainen/Trettondedagen"},
    {7, "May01", "Vappu/Första maj"},
    {7, "Dec06", "Itsenäisyyspäivä/Självständighetsdagen"},
    {7, "Dec24", "Jouluaatto/Julafton"},
    {7, "Dec25", "Joulupäivä/Juldagen"},
    {7, "Dec26", "Tapaninpäivä/Annandag jul"},
    {8, "Jan01", "Jour de l'An"},
    {8, "May01", "Fête du Travail"},
    {8, "May08", "Victoire 1945"},
    {8, "Jul14", "Fête nationale"},
    {8, "Aug15", "Assomption"},
    {8, "Nov01", "Toussaint"},
    {8, "Nov11", "Armistice 1918"},
    {8, "Dec25", "Noël"},
    {9, "Jan01", "Neujahr"},
    {9, "Jan06", "Heilige Drei Könige"},
    {9, "Mar08", "Internationaler Frauentag"},
    {9, "May01", "Tag der Arbeit"},
    {9, "Aug15", "Mariä Himmelfahrt"},
    {9, "Sep20", "Weltkindertag"},
    {9, "Oct03", "Tag der Deutschen Einheit"},
    {9, "Oct31", "Reformationstag"},
    {9, "Nov01", "Allerheiligen"},
    {9, "Dec25", "Erster Weihnachtstag"},
    {9, "Dec26", "Zweiter Weihnachtstag"},
    {10, "Jan01", "New Year's Day"},
    {10, "12Feb", "St. Brigid's Day"},
    {10, "Mar17", "St. Patrick's Day"},
    {10, "12May", "May Day"},
    {10, "12Jun", "June Holiday"},
    {10, "12Aug", "August Holiday"},
    {10, "52Oct", "October Holiday"},
    {10, "Dec25", "Christmas Day"},
    {10, "Dec26", "St. Stephen's Day"},
    {11, "Jan01", "Capodanno"},
    {11, "Jan06", "Epifania"},
    {11, "Apr25", "Festa della Liberazione"},
    {11, "May01", "Festa del Lavoro"},
    {11, "Jun02", "Festa della Repubblica"},
    {11, "Aug15", "Ferragosto/Assunzione"},
    {11, "Nov01", "Ognissanti"},
    {11, "Dec08", "Immacolata Concezione"},
    {11, "Dec25", "Natale"},
    {12, "Jan01", "New Year's Day"},
    {12, "22Jan", "Coming of Age Day"},
    {12, "Feb11", "National Foundation Day"},
    {12, "Feb23", "Emperor's Birthday"},
    {12, "Apr29", "Showa Day"},
    {12, "May03", "Constitution Memorial Day"},
    {12, "May04", "Greenery Day"},
    {12, "May05", "Children's Day"},
    {12, "32Jul", "Marine Day"},
    {12, "32Sep", "Respect for the Aged Day"},
    {12, "22Oct", "Sports Day"},
    {12, "Nov03", "Culture Day"},
    {12, "Nov23", "Labour Thanksgiving Day"},
    {13, "Jan01", "Nieuwjaarsdag"},
    {13, "Apr27", "Koningsdag"},
    {13, "May05", "Bevrijdingsdag"},
    {13, "Dec25", "Eerste Kerstdag"},
    {13, "Dec26", "Tweede Kerstdag"},
    {14, "Jan01", "New Year's Day"},
    {14, "Feb06", "Waitangi Day"},
    {14, "Apr25", "Anzac Day"},
    {14, "12Jun", "King's Birthday"},
    {14, "42Oct", "Labour Day"},
    {14, "Dec25", "Christmas Day"},
    {14, "Dec26", "Boxing Day"},
    {15, "Jan01", "Første nyttårsdag"},
    {15, "May01", "Arbeidernes dag"},
    {15, "May17", "Grunnlovsdag"},
    {15, "Dec25", "Første juledag"},
    {15, "Dec26", "Andre juledag"},
    {16, "Jan01", "Ano Novo"},
    {16, "Apr25", "Dia da Liberdade"},
    {16, "May01", "Dia do Trabalhador"},
    {16, "Jun10", "Dia de Portugal"},
    {16, "Aug15", "Assunção de Nossa Senhora"},
    {16, "Oct05", "Implantação da República"},
    {16, "Nov01", "Dia de Todos os Santos"},
    {16, "Dec01", "Restauração da Independência"},
    {16, "Dec08", "Imaculada Conceição"},
    {16, "Dec25", "Natal"},
    {17, "Jan01", "New Year's Day"},
    {17, "Mar21", "Human Rights Day"},
    {17, "Apr27", "Freedom Day"},
    {17, "May01", "Workers' Day"},
    {17, "Jun16", "Youth Day"},
    {17, "Aug09", "National Women's Day"},
    {17, "Sep24", "Heritage Day"},
    {17, "Dec16", "Day of Reconciliation"},
    {17, "Dec25", "Christmas Day"},
    {17, "Dec26", "Day of Goodwill"},
    {18, "Jan01", "Año Nuevo"},
    {18, "Jan06", "Epifanía del Señor"},
    {18, "May01", "Fiesta del Trabajo"},
    {18, "Aug15", "Asunción de la Virgen"},
    {18, "Oct12", "Fiesta Nacional de España"},
    {18, "Nov01", "Todos los Santos"},
    {18, "Dec06", "Día de la Constitución"},
    {18, "Dec08", "Inmaculada Concepción"},
    {18, "Dec25", "Natividad del Señor"},
    {18, "Feb28", "Día de Andalucía"},
    {18, "Mar01", "Día de las Illes Balears/Diada de les Illes Balears"},
    {18, "Mar19", "San José"},
    {18, "Apr23", "Día de Aragón"},
    {18, "Apr23", "Día de Castilla y León"},
    {18, "May02", "Fiesta de la Comunidad de Madrid"},
    {18, "May17", "Día das Letras Galegas"},
    {18, "May30", "Día de Canarias"},
    {18, "May31", "Día de Castilla-La Mancha"},
    {18, "Jun09", "Día de la Región de Murcia"},
    {18, "Jun24", "San Juan/Sant Joan"},
    {18, "Jul25", "Santiago Apóstol/Día Nacional de Galicia"},
    {18, "Jul28", "Día de las Instituciones de Cantabria"},
    {18, "Sep02", "Día de Ceuta"},
    {18, "Sep08", "Día de Asturias"},
    {18, "Sep08", "Día de Extremadura"},
    {18, "Sep11", "Diada Nacional de Catalunya"},
    {18, "Sep17", "Día de Melilla"},
    {18, "Oct09", "Día de la Comunidad Valenciana/Dia de la Comunitat Valenciana"},
    {18, "Dec03", "San Francisco Javier"},
    {18, "Dec26", "San Esteban/Sant Esteve"},
    {19, "Jan01", "Nyårsdagen"},
    {19, "Jan06", "Trettondedag jul"},
    {19, "Apr30", "Valborgsmässoafton"},
    {19, "May01", "Första maj"},
    {19, "Jun06", "Sveriges nationaldag"},
    {19, "Dec24", "Julafton"},
    {19, "Dec25", "Juldagen"},
    {19, "Dec26", "Annandag jul"},
    {19, "Dec31", "Nyårsafton"},
    {20, "Jan01", "Neujahr/Nouvel An/Capodanno"},
    {20, "Jan02", "Berchtoldstag/Saint-Berchtold"},
    {20, "Jan06", "Heilige Drei Könige/Épiphanie/Epifania"},
    {20, "May01", "Tag der Arbeit/Fête du Travail/Festa del lavoro"},
    {20, "Aug01", "Bundesfeier/Fête nationale/Festa nazionale"},
    {20, "Aug15", "Mariä Himmelfahrt/Assomption/Assunzione"},
    {20, "31Sep", "Eidgenössischer Bettag/Jeûne fédéral/Digiuno federale"},
    {20, "Nov01", "Allerheiligen/Toussaint/Ognissanti"},
    {20, "Dec08", "Mariä Empfängnis/Immaculée Conception/Immacolata"},
    {20, "Dec25", "Weihnachten/Noël/Natale"},
    {20, "Dec26", "Stephanstag/Saint-Étienne/Santo Stefano"},
    {21, "Jan01", "New Year's Day"},
    {21, "Mar17", "St. Patrick's Day (Northern Ireland)"},
    {21, "12May", "Early May Bank Holiday"},
    {21, "52May", "Spring Bank Holiday"},
    {21, "Jul12", "Battle of the Boyne (Northern Ireland)"},
    {21, "12Aug", "Summer Bank Holiday (Scotland)"},
    {21, "52Aug", "Summer Bank Holiday"},
    {21, "Dec25", "Christmas Day"},
    {21, "Dec26", "Boxing Day"},
    {22, "Jan01", "New Year's Day"},
    {22, "32Jan", "Martin Luther King Jr. Day"},
    {22, "Feb02", "Groundhog Day"},
    {22, "Feb12", "Lincoln's Birthday"},
    {22, "Feb14", "Valentine's Day"},
    {22, "32Feb", "Presidents' Day"},
    {22, "Feb22", "Washington's Birthday"},
    {22, "Mar17", "St. Patrick's Day"},
    {22, "Apr01", "April Fools' Day"},
    {22, "21May", "Mother's Day"},
    {22, "52May", "Memorial Day (Observed)"},
    {22, "May30", "Memorial Day"},
    {22, "Jun14", "Flag Day"},
    {22, "31Jun", "Father's Day"},
    {22, "Jun19", "Juneteenth"},
    {22, "Jul04", "Independence Day"},
    {22, "12Sep", "Labor Day"},
    {22, "22Oct", "Columbus Day"},
    {22, "Oct31", "Halloween"},
    {22, "Nov11", "Veterans Day"},
    {22, "45Nov", "Thanksgiving"},
    {22, "Dec24", "Christmas Eve"},
    {22, "Dec25", "Christmas Day"},
    {22, "Dec31", "New Year's Eve"},
    {23, "20010228", "Ash Wednesday"},
    {23, "20010413", "Good Friday"},
    {23, "20010415", "Easter Sunday"},
    {23, "20010524", "Ascension"},
    {23, "20010603", "Pentecost"},
    {23, "20020213", "Ash Wednesday"},
    {23, "20020329", "Good Friday"},
    {23, "20020331", "Easter Sunday"},
    {23, "20020509", "Ascension"},
    {23, "20020519", "Pentecost"},
    {23, "20030305", "Ash Wednesday"},
    {23, "20030418", "Good Friday"},
    {23, "20030420", "Easter Sunday"},
    {23, "20030529", "Ascension"},
    {23, "20030608", "Pentecost"},
    {23, "20040225", "Ash Wednesday"},
    {23, "20040409", "Good Friday"},
    {23, "20040411", "Easter Sunday"},
    {23, "20040520", "Ascension"},
    {23, "20040530", "Pentecost"},
    {23, "20050209", "Ash Wednesday"},
    {23, "20050325", "Good Friday"},
    {23, "20050327", "Easter Sunday"},
    {23, "20050505", "Ascension"},
    {23, "20050515", "Pentecost"},
    {23, "20060301", "Ash Wednesday"},
    {23, "20060414", "Good Friday"},
    {23, "20060416", "Easter Sunday"},
    {23, "20060525", "Ascension"},
    {23, "20060604", "Pentecost"},
    {23, "20070221", "Ash Wednesday"},
    {23, "20070406", "Good Friday"},
    {23, "20070408", "Easter Sunday"},
    {23, "20070517", "Ascension"},
    {23, "20070527", "Pentecost"},
    {24, "20010918", "Rosh Hashanah 5762"},
    {24, "20010927", "Yom Kippur"},
    {24, "20011002", "Sukkot"},
    {24, "20011009", "Shemini Atzeret"},
    {24, "20011210", "Hanukkah I"},
    {24, "20020226", "Purim"},
    {24, "20020328", "Pesach"},
    {24, "20020517", "Shavuot"},
    {24, "20020907", "Rosh Hashanah 5763"},
    {24, "20020916", "Yom Kippur"},
    {24, "20020921", "Sukkot"},
    {24, "20020928", "Shemini Atzeret"},
    {24, "20021130", "Hanukkah I"},
    {24, "20030318", "Purim"},
    {24, "20030417", "Pesach"},
    {24, "20030606", "Shavuot"},
    {24, "20030927", "Rosh Hashanah 5764"},
    {24, "20031006", "Yom Kippur"},
    {24, "20031011", "Sukkot"},
    {24, "20031018", "Shemini Atzeret"},
    {24, "20031220", "Hanukkah I"},
    {24, "20040307", "Purim"},
    {24, "20040406", "Pesach"},
    {24, "20040526", "Shavuot"},
    {24, "20040916", "Rosh Hashanah 5765"},
    {24, "20040925", "Yom Kippur"},
    {24, "20040930", "Sukkot"},
    {24, "20041007", "Shemini Atzeret"},
    {24, "20041208", "Hanukkah I"},
    {24, "20050325", "Purim"},
    {24, "20050424", "Pesach"},
    {24, "20050613", "Shavuot"},
    {24, "20051004", "Rosh Hashanah 5766"},
    {24, "20051013", "Yom Kippur"},
    {24, "20051018", "Sukkot"},
    {24, "20051025", "Shemini Atzeret"},
    {24, "20051226", "Hanukkah I"},
    {24, "20060314", "Purim"},
    {24, "20060413", "Pesach"},
    {24, "20060602", "Shavuot"},
};
// The number must equal the size in HolidayTable's type, because std::to_array returns an array of
// exactly as many elements as Records has. Adding or removing a record means changing both
// numbers, and the declaration in the header with them.
static_assert(std::size(Records) == 311);

} // namespace

// A record's Country is an index into this list: 0 is Australia, 22 the United States, and 23 and
// 24 the two groups of religious feasts. Inserting a name in the middle would therefore shift the
// meaning of every later record. Too few names would still compile and leave null pointers at the
// end.
const std::array<const char *, 25> HolidayCountries = {
    "Australia",       "Austria",        "Belgium",       "Brazil",          "Canada - English",
    "Canada - French", "Denmark",        "Finland",       "France",          "Germany",
    "Ireland",         "Italy",          "Japan",         "Netherlands",     "New Zealand",
    "Norway",          "Portugal",       "South Africa",  "Spain",           "Sweden",
    "Switzerland",     "United Kingdom", "United States", "CHRISTIAN LUNAR", "JEWISH LUNAR"};

// Indexes returned by HolidayRecordsOf are positions in this array, so they hold only as long as
// the order of the records stays the same.
const std::array<HolidayStructure, 311> HolidayTable = std::to_array(Records);

// Returns positions in HolidayTable in table order, which is not always calendar order: Spain's
// regional days start again at February after its December entry. A country with no records, such
// as a negative number or 25, gives an empty list.
QList<int> HolidayRecordsOf(int country)
{
    QList<int> indexes;
    // The loop stops at the first record with a higher Country, which is correct only while the
    // table is sorted by that field. For country 0 it collects 0 to 5 and stops at 6, the first
    // Austrian record. A record placed after a higher country would never be found.
    for (int i = 0; i < int(HolidayTable.size()) && HolidayTable[i].Country <= country; ++i) {
        if (HolidayTable[i].Country == country)
            indexes.append(i);
    }
    return indexes;
}

// Gives the English ending regardless of the locale. The cases listed are enough for 1 to 40,
// which covers every ordinal and day of the month in the table.
QString OrdinalSuffix(int n)
{
    const char *suffix = "th";
    switch (n) {
    case 1:
    case 21:
    case 31:
        suffix = "st";
        break;
    case 2:
    case 22:
    case 32:
        suffix = "nd";
        break;
    case 3:
    case 23:
    case 33:
        suffix = "rd";
        break;
    // 11, 12 and 13 end up here on purpose of the rule: they take "th" although they end in 1, 2
    // and 3.
    default:
        break;
    }
    return QString::number(n) + QLatin1String(suffix);
}

// Builds a label from the code alone, without the holiday's name. In an English locale "20010413"
// becomes "13 Apr 2001:", "22Oct" becomes "2nd Mon in Oct", "52May" becomes "Last Mon in May" and
// "Jan01" becomes "Jan 1st".
QString HolidayCodeToText(const QString &dateCode)
{
    const QLocale locale;
    // The length has to be tested before the first digit, because full dates start with a digit as
    // well. Taken as an n-th weekday, "20010413" would come out as "2nd", weekday 0 and month
    // "010".
    if (dateCode.size() == 8) {
        return dateCode.mid(6, 2) + QLatin1Char(' ') +
               locale.monthName(dateCode.mid(4, 2).toInt(), QLocale::ShortFormat) +
               QLatin1Char(' ') + dateCode.left(4) + QLatin1Char(':');
    }
    // The emptiness test comes first since at(0) needs at least one character.
    if (!dateCode.isEmpty() && dateCode.at(0).isDigit()) {
        const int n = dateCode.mid(0, 1).toInt();
        // 5 stands for the last such weekday and not the fifth, in line with NthWeekdayOfMonth,
        // which searches backwards from 5 on.
        const QString ordinal = n == 5 ? QStringLiteral("Last") : OrdinalSuffix(n);
        // The weekday name follows the locale, while the month is copied from the code and stays
        // English.
        return ordinal + QLatin1Char(' ') + shortDayName(dateCode.mid(1, 1).toInt()) +
               QStringLiteral(" in ") + dateCode.mid(2, 3);
    }
    // Going through a number drops the leading zero, so "01" is shown as "1st" and not "01st".
    return dateCode.left(3) + QLatin1Char(' ') + OrdinalSuffix(dateCode.mid(3).toInt());
}

// Produces the same four cells the list stores, so an imported holiday behaves like one entered by
// hand. Month and weekday names are written in the default locale, because HolidayNameForDate and
// HolidayWeekdayOf search for those names when the list is used. The code must not be empty, as
// its first character is read without a test.
HolidayRow HolidayRowFromRecord(const HolidayStructure &record)
{
    const QString code = QString::fromLatin1(record.DateCode);
    // Names contain accented letters and are decoded as UTF-8; read as Latin-1 like the code,
    // "Mariä" would come out with two wrong characters in place of "ä".
    const QString name = QString::fromUtf8(record.HolidayName);
    const QLocale locale;
    if (code.size() == 8) {
        const int month = code.mid(4, 2).toInt();
        // The code itself serves as the day rule: its eight digits make DaySpecKindOf treat it as
        // a one-time date. Good Friday 2001 gives "04", "April" and "20010413" in an English
        // locale.
        return {name, QString::asprintf("%.2d", month),
                locale.monthName(month, QLocale::LongFormat), code};
    }
    const bool nthWeekday = code.at(0).isDigit();
    // The month follows the two digits in "22Oct" but leads in "Jan01". A spelling not in
    // EnglishMonths gives 0, for which QLocale returns an empty month name.
    const int month = englishMonth(nthWeekday ? code.mid(2, 3) : code.left(3));
    const QString monthName = locale.monthName(month, QLocale::LongFormat);
    const QString monthNumber = QString::asprintf("%.2d", MonthNumberFromLongName(monthName));
    // The day is stored without its leading zero, so "Jan01" gives the rule "1", which
    // HolidayDateFor reads as a day number in any year.
    if (!nthWeekday)
        return {name, monthNumber, monthName, QString::number(code.mid(3).toInt())};
    // The colon is what marks the rule as floating for DaySpecKindOf, and the two words are those
    // HolidayOrdinalOf and HolidayWeekdayOf look for. "45Nov" becomes "Fourth : Thursday" and
    // "52May" becomes "Last : Monday" in an English locale.
    const QString daySpec = HolidayOrdinalWord(code.mid(0, 1).toInt()) + QStringLiteral(" : ") +
                            LongDayName(code.mid(1, 1).toInt());
    return {name, monthNumber, monthName, daySpec};
}
