! Reference output of the Fortran runtime for the text-record cross-check.
! Usage: format_table <format cases> <read plan> <read data>
! Prints every formatted case, then the values of every list-directed read
! (integers as I12, reals as the hexadecimal bits of the double).
program format_table
  implicit none
  character(len=400) :: cases_file, plan_file, data_file, line
  character(len=300) :: texts(60), fmt
  integer :: lens(60), ints(60), n, i, ios, p, q
  double precision :: reals(60)
  character(len=1) :: kind

  call get_command_argument(1, cases_file)
  call get_command_argument(2, plan_file)
  call get_command_argument(3, data_file)

  open(10, file=trim(cases_file), status='old', action='read')
  do
    read(10, '(A)', iostat=ios) line
    if (ios /= 0) exit
    if (line(1:1) == '#' .or. len_trim(line) == 0) cycle
    kind = line(1:1)
    read(line(3:4), '(I2)') n
    fmt = line(6:)
    select case (kind)
    case ('R')
      read(10, *) (reals(i), i = 1, n)
      write(*, fmt) (reals(i), i = 1, n)
    case ('I')
      read(10, *) (ints(i), i = 1, n)
      write(*, fmt) (ints(i), i = 1, n)
    case ('A')
      do i = 1, n
        read(10, '(A)') line
        p = index(line, '|')
        q = index(line, '|', back=.true.)
        texts(i) = line(p+1:q-1)
        lens(i) = q - p - 1
      end do
      write(*, fmt) (texts(i)(1:lens(i)), i = 1, n)
    case ('M')
      do i = 1, n
        read(10, '(A)') line
        p = index(line, '|')
        q = index(line, '|', back=.true.)
        texts(i) = line(p+1:q-1)
        lens(i) = q - p - 1
        read(line(q+1:), *) reals(i), ints(i)
      end do
      write(*, fmt) (texts(i)(1:lens(i)), reals(i), ints(i), i = 1, n)
    case ('N')
      write(*, fmt)
    end select
  end do
  close(10)

  open(11, file=trim(plan_file), status='old', action='read')
  open(12, file=trim(data_file), status='old', action='read')
  do
    read(11, '(A)', iostat=ios) line
    if (ios /= 0) exit
    if (line(1:1) == '#' .or. len_trim(line) == 0) cycle
    kind = line(1:1)
    read(line(3:4), '(I2)') n
    ints = -999
    reals = -999.0d0
    if (kind == 'I') then
      read(12, *) (ints(i), i = 1, n)
      do i = 1, n
        write(*, '(A, I12)') 'I', ints(i)
      end do
    else
      read(12, *) (reals(i), i = 1, n)
      do i = 1, n
        write(*, '(A, Z16.16)') 'R', transfer(reals(i), 0_8)
      end do
    end if
  end do
end program format_table
