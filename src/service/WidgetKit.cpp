#include "WidgetKit.h"

#include <QCoroSignal>
#include <QPointer>

namespace kelvaro {

QCoro::Task<> WidgetKit::WhenNoDialogShown() {
    QPointer<WidgetKit> self(this);
    // The signal resumes this on a later turn of the event loop, so the state is asked again.
    while (self && self->IsDialogShown())
        co_await qCoro(self.data(), &WidgetKit::dialogsClosed);
}

} // namespace kelvaro
