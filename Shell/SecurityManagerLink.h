#pragma once

#include <functional>

class IVantoSecurityManager;

// Lets a window or module follow the session. Links fire newest first.
class TSecurityManagerLink
{
public:
  TSecurityManagerLink();
  ~TSecurityManagerLink();
  TSecurityManagerLink(const TSecurityManagerLink &) = delete;
  TSecurityManagerLink &operator=(const TSecurityManagerLink &) = delete;

  // Before a session ends; a handler vetoes the logout by throwing EKivAbort.
  std::function<void(IVantoSecurityManager *sender)> BeforeLogout;
  // After every login, logout and refresh of rights. Assigning a handler runs it at once.
  void SetOnLoginChange(std::function<void(IVantoSecurityManager *sender)> handler);

  static void FireBeforeLogout(IVantoSecurityManager *sender);
  static void FireLoginChange(IVantoSecurityManager *sender);

private:
  std::function<void(IVantoSecurityManager *sender)> fOnLoginChange;
};
