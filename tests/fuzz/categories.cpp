// category.xxx and category.yyy: the lines read, then sorted into a list as the
// category editor does.
#include "fuzzinput.h"

#include "dialogs/categories.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = FuzzFile(QStringLiteral("category.xxx"), FuzzBytes(data, size));
    QStringList sorted;
    for (const QString &name : ReadCategoryFile(file)) {
        InsertCategorySorted(sorted, name);
        IndexOfCategory(sorted, name);
    }
    return 0;
}
