/*
 * Holds the installed login prompt in a file-level pointer and answers a fallback that cancels
 * every question while none is installed. SetVantoLoginPrompt does not take ownership, so an
 * installed prompt must outlive its use.
 */
#include "Security/VantoLoginPrompt.h"

namespace {

class TCancellingLoginPrompt : public IVantoLoginPrompt
{
public:
  bool AskLogin(const QString &, QString &, bool, QString &) override { return false; }
  bool ConfigureWorkstation(QString &, QString &, QString &, QString &) override { return false; }
  bool AskPassword(const QString &, const QString &, QString &) override { return false; }
};

TCancellingLoginPrompt gCancelling;
IVantoLoginPrompt *gPrompt = nullptr;

} // namespace

IVantoLoginPrompt &VantoLoginPrompt() { return gPrompt ? *gPrompt : gCancelling; }

void SetVantoLoginPrompt(IVantoLoginPrompt *prompt) { gPrompt = prompt; }
