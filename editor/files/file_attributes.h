// A file's extended attributes, its access ACL among them, carried over to
// the file that replaces it, so that a save neither takes away a user's
// access nor gives the owning group more.
#pragma once

namespace narumo {

// Gives the open file `to` exactly the extended attributes of the open file
// `from`, as far as this process can see them (user.*, security.*, the
// ACL; trusted.* only as root): what `to` has that `from` lacks is removed
// (an ACL inherited from the folder's default ACL, say), and an attribute
// already equal is left alone. The ACL is set last, since it rewrites the
// mode's permission bits, which the other attributes are checked against.
//
// A file system without extended attributes counts as a file with none.
// Returns zero, or the error that stopped the copying (not permitted, not
// supported, too large): `to` may then hold some of the attributes.
int copyExtendedAttributes(int from, int to);

} // namespace narumo
