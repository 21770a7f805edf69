#pragma once

// Keeps memory that the process frees for its own reuse instead of handing it back to the
// system at once. The data store hands whole tables to screens (a year of sales is tens of
// megabytes of records), again and again: returning those megabytes after every load and taking
// them back page by page on the next costs more than reading the rows. Effective once; safe to
// call from any thread.
void keepFreedMemoryForReuse();
