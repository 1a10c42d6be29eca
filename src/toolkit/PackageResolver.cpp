/*
 * Keeps one process-wide resolver pointer, null until set, which it does not own.
 */
#include "toolkit/PackageResolver.h"

namespace toolkit {

namespace {

PackageResolver* globalResolver = nullptr;

} // namespace

PackageResolver* PackageResolver::global()
{
	return globalResolver;
}

void PackageResolver::setGlobal(PackageResolver* resolver)
{
	globalResolver = resolver;
}

} // namespace toolkit
