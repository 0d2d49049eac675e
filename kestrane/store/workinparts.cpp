#include "store/workinparts.h"

#include <QThreadPool>

#include <atomic>
#include <latch>
#include <memory>

void RunInParts(int count, const std::function<void(int)> &work)
{
    struct Queue
    {
        explicit Queue(int count) : left(count) {}
        std::atomic<int> next{0};
        std::latch left;
    };
    // Shared: a helper that starts late finds no part left, after the caller
    // has gone on.
    const auto queue = std::make_shared<Queue>(count);
    const auto take = [queue, count, &work] {
        for (int index; (index = queue->next.fetch_add(1)) < count;) {
            work(index);
            queue->left.count_down();
        }
    };
    for (int helper = 1; helper < count && QThreadPool::globalInstance()->tryStart(take);
         ++helper) {
    }
    take();
    queue->left.wait();
}
