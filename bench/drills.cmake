# Model drills: the drill calculator and the hole-in-board check over a kitchen.
kastro_bench(drills kastro_joints)
