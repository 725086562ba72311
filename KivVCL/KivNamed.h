#pragma once

#include <QObject>

// Object, named Name: forms name their parts so that form texts and tests find them.
template <class T> T *KivNamed(T *object, const char *name)
{
  object->setObjectName(QLatin1String(name));
  return object;
}
