# Touch lists: the facing faces of a cabinet's boards, as every joint run builds them.
kastro_bench(touchlist kastro_joints)
