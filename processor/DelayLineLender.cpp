#include "processor/DelayLineLender.h"

#include <algorithm>

namespace ze4417
{

void DelayLineLender::configureModels()
{
    for (auto* model : models)
        model->setLineBorrowing (enabled);
}

void DelayLineLender::allocate()
{
    // Free first so that the old and new sets never coexist in memory.
    for (auto& channel : storage)
        channel.reset();
    setOf.fill (-1);
    setLength = 0;

    if (! enabled)
        return;

    for (const auto* model : models)
        setLength = std::max (setLength, model->getLineLength());

    for (auto& channel : storage)
        channel = std::make_unique<double[]> ((size_t) setLength);
}

void DelayLineLender::lendTo (int type, int sounding) noexcept
{
    if (! enabled || setLength == 0)
        return;

    const int soundingSet = sounding >= 0 && sounding != type ? setOf[(size_t) sounding] : -1;
    const int set = soundingSet == 0 ? 1 : 0;

    // A model that held this set before gave it up when it fell silent: it
    // is lent one again before it next sounds.
    std::replace (setOf.begin(), setOf.end(), set, -1);
    setOf[(size_t) type] = set;
    models[(size_t) type]->lendLineStorage (storageOf (set, 0), storageOf (set, 1));
}

} // namespace ze4417
