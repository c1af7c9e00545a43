# Joint run: a kitchen's carcass joints recalculated with dowel, cam and line-boring macros.
kastro_bench(jointrun kastro_joints)
