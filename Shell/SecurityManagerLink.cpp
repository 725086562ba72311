/*
 * Keeps one process-wide list of links and the current security manager. Each link adds itself
 * when constructed and removes itself when destroyed. The static Fire methods call the handlers of
 * the links still alive, newest first.
 */
#include "Shell/SecurityManagerLink.h"

#include "Shell/VantoSecurityManager.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<TSecurityManagerLink *> &Links()
{
  // A function-local static exists from first use, so links constructed during static
  // initialisation still find the list.
  static std::vector<TSecurityManagerLink *> links;
  return links;
}

IVantoSecurityManager *gManager = nullptr;

// Calls Fire on every link, newest first, skipping links freed by an earlier handler.
template <typename Fire>
void ForEachLinkNewestFirst(Fire fire)
{
  // The list is copied so handlers may create or destroy links while firing. A link created during
  // the loop is not in the copy and is not called.
  const std::vector<TSecurityManagerLink *> snapshot = Links();
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    if (std::find(Links().begin(), Links().end(), *it) != Links().end())
      fire(**it);
}

} // namespace

IVantoSecurityManager *SecurityManager() { return gManager; }

void SetSecurityManager(IVantoSecurityManager *manager) { gManager = manager; }

TSecurityManagerLink::TSecurityManagerLink() { Links().push_back(this); }

TSecurityManagerLink::~TSecurityManagerLink() { std::erase(Links(), this); }

void TSecurityManagerLink::SetOnLoginChange(std::function<void(IVantoSecurityManager *sender)> handler)
{
  fOnLoginChange = std::move(handler);
  // The handler runs at once with the current manager, which may be null.
  if (fOnLoginChange)
    fOnLoginChange(gManager);
}

void TSecurityManagerLink::FireBeforeLogout(IVantoSecurityManager *sender)
{
  // An EKivAbort thrown by a handler leaves this loop, so older links are not called.
  ForEachLinkNewestFirst([sender](TSecurityManagerLink &link) {
    if (link.BeforeLogout)
      link.BeforeLogout(sender);
  });
}

void TSecurityManagerLink::FireLoginChange(IVantoSecurityManager *sender)
{
  ForEachLinkNewestFirst([sender](TSecurityManagerLink &link) {
    if (link.fOnLoginChange)
      link.fOnLoginChange(sender);
  });
}
