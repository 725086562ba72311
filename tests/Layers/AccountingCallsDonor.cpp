// Built only by the module check: a source linked as the Accounting module's library is,
// calling into Donor, a module that Accounting does not depend on.
#include "Donor/VantoDonorSchema.h"

void ProbeCreateDonorObjects(TVantoConnection &connection) { VantoDonorSchema::CreateDonorObjects(connection); }
